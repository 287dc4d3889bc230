#include "protocol/logo_frames.h"

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr qsizetype kLogoCheckedFrom = 4;  // the check covers bytes 4 to 20
constexpr std::uint8_t kDisplayParamsFixed = 1;

std::uint16_t word(int value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::uint8_t LookByte(int backgroundIndex, int brightnessIndex) {
    return static_cast<std::uint8_t>(backgroundIndex + 32 * brightnessIndex);
}

QByteArray LogoHeader(const DotMatrix& dots, const LogoHeaderFields& fields,
                      const ResolvedTarget& target) {
    return FrameBuilder(target, command::kLogoDownload)
        .byte(static_cast<std::uint8_t>(dots.bytesPerRow()))
        .word(word(dots.rows))
        .word(word(fields.placement.horizontalOffset))
        .word(word(fields.placement.verticalPosition))
        .byte(fields.look)
        .byte(staticModeByte(fields.sendMode))
        .count()
        .byte(bootFlagByte(fields.sendMode))
        .word(word(fields.displayTime))
        .word(word(fields.intervalSeconds))
        .word(word(fields.showSeconds))
        .checkXor(kLogoCheckedFrom)
        .whole();
}

DisplayParamsFrame DisplayParamsFrameFor(const DisplayParams& params,
                                         const ResolvedTarget& target) {
    FrameBuilder builder(target, command::kStaticDisplayParams);
    builder.word(word(params.placement.horizontalOffset))
        .word(word(params.placement.verticalPosition))
        .byte(params.look)
        .byte(staticModeByte(params.sendMode))
        .byte(kDisplayParamsFixed)
        .count();
    return {builder.header(), builder.queue()};
}

}  // namespace zimu
