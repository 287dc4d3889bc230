// What an RFC 2217 server sends: the Telnet decoder fed in pieces the input
// chooses. Whatever comes, it holds no more than 64 bytes between feeds, hands out
// no subnegotiation longer than that and no more data than came, and the pieces
// never change the result.
#include <QList>

#include "fuzz_support.h"
#include "link/telnet_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    if (size < 1) {
        return 0;
    }
    // The first byte: the piece size (1-64), as reads of a socket cut the stream.
    const int piece = (data[0] & 0x3F) + 1;
    const QByteArray stream = fuzz::InputBytes(data + 1, size - 1);

    TelnetDecoder whole;
    const TelnetDecoder::Output all = whole.feed(stream);

    TelnetDecoder cut;
    QByteArray received;
    QList<TelnetEvent> events;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        const TelnetDecoder::Output out = cut.feed(stream.mid(at, piece));
        if (cut.heldBytes() > telnet::kMaxSubnegotiationBytes) {
            __builtin_trap();  // a server that never ends a subnegotiation fills no memory
        }
        received += out.data;
        events += out.events;
    }
    for (const TelnetEvent& event : events) {
        if (event.payload.size() >= telnet::kMaxSubnegotiationBytes) {
            __builtin_trap();  // the option byte and the payload fit in the bound
        }
    }
    if (received.size() > stream.size()) {
        __builtin_trap();  // data is never made up
    }
    if (received != all.data || events != all.events) {
        __builtin_trap();  // where the reads cut the stream changes nothing
    }
    return 0;
}
