// The answer to 90 55 09: the 4-byte header, then a text caption's bytes, as the
// static-caption report. The first byte chooses which parts arrived.
#include <optional>

#include "fuzz_support.h"
#include "protocol/readback_frames.h"
#include "readback/static_caption_readback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t arrived = data[0];
    const QByteArray reply = fuzz::InputBytes(data + 1, size - 1);
    std::optional<QByteArray> header;
    std::optional<QByteArray> caption;
    if ((arrived & 1) != 0) {
        header = reply.left(kStaticHeaderBytes);
    }
    if ((arrived & 2) != 0) {
        caption = reply.mid(kStaticHeaderBytes);
    }
    (void)ParseStaticCaptionHeader(reply.left(kStaticHeaderBytes));
    (void)StaticCaptionReportText(arrived, header, caption);
    (void)DecodeStaticCaptionText(reply);
    return 0;
}
