/*
 * Builds the logo or QR-code download header and the static display parameter frame. Both use
 * StaticModeByte and BootFlagByte from the picture download, so a send mode maps to the same bytes
 * there. LogoHeader returns one buffer with its check. DisplayParamsFrameFor returns the header
 * and the queued addresses apart.
 */
#include "protocol/logo_frames.h"

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr qsizetype kLogoCheckedFrom = 4;  // the check covers bytes 4 to 20
constexpr std::uint8_t kDisplayParamsFixed = 1;

std::uint16_t Word(int value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::uint8_t LookByte(int backgroundIndex, int brightnessIndex) {
    // Background 7 with brightness 4 gives 7 + 32 x 4 = 135, that is 0x87, the value of
    // kQrCodeLook.
    return static_cast<std::uint8_t>(backgroundIndex + 32 * brightnessIndex);
}

QByteArray LogoHeader(const DotMatrix& dots, const LogoHeaderFields& fields,
                      const ResolvedTarget& target) {
    return FrameBuilder(target, command::kLogoDownload)
        .byte(static_cast<std::uint8_t>(dots.bytesPerRow()))
        .word(Word(dots.rows))
        .word(Word(fields.placement.horizontalOffset))
        .word(Word(fields.placement.verticalPosition))
        .byte(fields.look)
        .byte(StaticModeByte(fields.sendMode))
        .count()
        .byte(BootFlagByte(fields.sendMode))
        .word(Word(fields.displayTime))
        .word(Word(fields.intervalSeconds))
        .word(Word(fields.showSeconds))
        .checkXor(kLogoCheckedFrom)
        .whole();
}

DisplayParamsFrame DisplayParamsFrameFor(const DisplayParams& params,
                                         const ResolvedTarget& target) {
    FrameBuilder builder(target, command::kStaticDisplayParams);
    builder.word(Word(params.placement.horizontalOffset))
        .word(Word(params.placement.verticalPosition))
        .byte(params.look)
        .byte(StaticModeByte(params.sendMode))
        .byte(kDisplayParamsFixed)
        .count();
    // No check byte is added here; the queue goes out as a separate write after the frame.
    return {builder.header(), builder.queue()};
}

}  // namespace zimu
