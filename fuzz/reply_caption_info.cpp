// The answer to 84 FE: the 3-byte head (L, font size), then L caption bytes and the
// 39-byte parameter block, turned into the "字幕信息" report.
#include <QString>

#include "fuzz_support.h"
#include "protocol/readback_frames.h"
#include "readback/caption_info_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    const QByteArray reply = fuzz::InputBytes(data, size);
    const QByteArray head = reply.left(kCaptionInfoHeadBytes);
    const QByteArray body = reply.mid(kCaptionInfoHeadBytes);
    const CaptionInfoHead parsed = ParseCaptionInfoHead(head);
    if (parsed.captionLength < 0 || parsed.captionLength > 0xFFFF) {
        __builtin_trap();
    }
    (void)CaptionInfoReportText(head, body, QStringLiteral("7"));
    // The body as it would stand when L is believed and only part of it came.
    (void)CaptionInfoReportText(head, body.left(parsed.captionLength), QStringLiteral("255"));
    (void)DecodeCaptionPairs(body);
    return 0;
}
