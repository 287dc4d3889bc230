/*
 * Builds the picture download header for two uses, a plain picture and a character download. Both
 * go through one private builder that lays out bytes per row, rows, placement, appearance, static
 * mode, queue count, boot flag and display time, then an XOR check from byte 4. The public
 * functions only fill a HeaderBody from the DotMatrix and the caller's fields; a plain picture
 * keeps static mode, boot flag and display time at 0. The file also maps send modes to the
 * static-mode and boot-flag bytes and checks the device's one-byte echo.
 */
#include "protocol/picture_frames.h"

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr qsizetype kCheckedFrom = 4;  // the check covers bytes 4 to 16

// Everything after the address and command.
struct HeaderBody {
    int bytesPerRow = 0;
    int rows = 0;
    PicturePlacement placement;
    int appearance = 0;  // byte 11
    std::uint8_t staticMode = 0;
    std::uint8_t bootFlag = 0;
    int displayTime = 0;
};

QByteArray BuildHeader(const HeaderBody& body, const ResolvedTarget& target) {
    return FrameBuilder(target, command::kPictureDownload)
        .byte(static_cast<std::uint8_t>(body.bytesPerRow))
        .word(static_cast<std::uint16_t>(body.rows))
        .word(static_cast<std::uint16_t>(body.placement.horizontalOffset))
        .word(static_cast<std::uint16_t>(body.placement.verticalPosition))
        .byte(static_cast<std::uint8_t>(body.appearance))
        .byte(body.staticMode)
        .count()
        .byte(body.bootFlag)
        .word(static_cast<std::uint16_t>(body.displayTime))
        .checkXor(kCheckedFrom)
        .whole();
}

}  // namespace

std::uint8_t StaticModeByte(int sendMode) {
    switch (sendMode) {
        case kSendModeStaticTemporary:
            return 1;
        case kSendModeStaticBoot:
            return 2;
        default:
            return 0;
    }
}

std::uint8_t BootFlagByte(int sendMode) {
    return sendMode == kSendModeStaticBoot ? 1 : 0;
}

QByteArray PictureDownloadHeader(const DotMatrix& dots, PicturePlacement placement, int colourIndex,
                                 const ResolvedTarget& target) {
    HeaderBody body;
    body.bytesPerRow = dots.bytesPerRow();
    body.rows = dots.rows;
    body.placement = placement;
    body.appearance = colourIndex;
    return BuildHeader(body, target);
}

QByteArray CharacterDownloadHeader(const DotMatrix& dots, PicturePlacement placement,
                                   const CharacterDownloadFields& fields,
                                   const ResolvedTarget& target) {
    HeaderBody body;
    body.bytesPerRow = dots.bytesPerRow();
    body.rows = dots.rows;
    body.placement = placement;
    // The colour sits above the background. Background 6 with colour 1 gives 6 + 32 = 38.
    body.appearance = fields.backgroundIndex + 32 * fields.colourIndex;
    body.staticMode = StaticModeByte(fields.sendMode);
    body.bootFlag = BootFlagByte(fields.sendMode);
    body.displayTime = fields.displayTime;
    return BuildHeader(body, target);
}

bool IsPictureEcho(const QByteArray& reply, const DotMatrix& dots) {
    // An empty reply, or one longer than one byte, is never an echo, even when its first byte
    // matches.
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == dots.check;
}

}  // namespace zimu
