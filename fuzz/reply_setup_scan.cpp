// The one-byte answers: acknowledgement, address and version of the setup
// commands, the scan's address, the delivery status; and the hex text that
// zimu-cli's "send" reads.
#include <QString>

#include "common/bytes.h"
#include "fuzz_support.h"
#include "protocol/setup_frames.h"
#include "protocol/target_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    const QByteArray reply = fuzz::InputBytes(data, size);
    const std::uint8_t address = size > 0 ? data[0] : 0;
    (void)IsAck(reply);
    const int answered = AddressFromReply(reply);
    if (reply.size() == 1 && answered != static_cast<std::uint8_t>(reply[0])) {
        __builtin_trap();  // a one-byte answer is the address itself
    }
    (void)VersionFromReply(reply);
    (void)IsDelivered(reply);
    if (AnswersScan(reply, address) && reply.size() != 1) {
        __builtin_trap();  // only the one byte of the address is an answer
    }
    (void)ParseHex(QString::fromUtf8(reply));
    return 0;
}
