/*
 * Builds the header that goes before a picture's or characters' dot rows: two lead bytes, the
 * target address, command 0x88, then a body of sizes, placement and display settings, an XOR check
 * of that body, and the target list. Both public builders fill a HeaderBody and pass it to
 * buildHeader, which fixes the byte order. The picture header leaves static mode, boot flag and
 * display time at zero.
 */
#include "graphics/picture_header.h"

#include "common/bytes.h"

namespace zimu {

namespace {

constexpr char kPictureDownloadCommand = static_cast<char>(0x88);
constexpr qsizetype kCheckedFrom = 4;
// Body layout: 4 bytes per row, 5–6 rows, 7–8 horizontal offset, 9–10 vertical position, 11
// appearance, 12 static mode, 13 target count, 14 boot flag, 15–16 display time.
constexpr qsizetype kCheckedTo = 17;  // bytes 4 to 16

// Everything after the address and command: the bytes 4 to 16 that the check covers.
struct HeaderBody {
    int bytesPerRow = 0;
    int rows = 0;
    PicturePlacement placement;
    int appearance = 0;  // byte 11
    int staticMode = 0;
    int bootFlag = 0;
    int displayTime = 0;
};

// Writes the low 16 bits, high byte first: 300 gives 01 2C, and a value above 65535 loses its
// upper bits.
void appendWord(QByteArray& bytes, int value) {
    const auto word = static_cast<quint16>(value);
    bytes.append(static_cast<char>(word >> 8));
    bytes.append(static_cast<char>(word & 0xFF));
}

QByteArray buildHeader(const HeaderBody& body, const ResolvedTarget& target) {
    QByteArray header;
    header.append('\x5A');
    header.append('\x5B');
    header.append(static_cast<char>(target.address));
    header.append(kPictureDownloadCommand);
    header.append(static_cast<char>(body.bytesPerRow));
    appendWord(header, body.rows);
    appendWord(header, body.placement.horizontalOffset);
    appendWord(header, body.placement.verticalPosition);
    header.append(static_cast<char>(body.appearance));
    header.append(static_cast<char>(body.staticMode));
    header.append(static_cast<char>(target.count));
    header.append(static_cast<char>(body.bootFlag));
    appendWord(header, body.displayTime);
    // The check byte lands at index 17, after the body it covers and before the target list, which
    // it leaves out.
    header.append(static_cast<char>(xorBytes(header, kCheckedFrom, kCheckedTo)));
    header.append(target.list);
    return header;
}

int staticModeOf(int sendMode) {
    switch (sendMode) {
        case kSendModeStaticTemporary:
            return 1;
        case kSendModeStaticBoot:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

QByteArray PictureDownloadHeader(const DotMatrix& dots, PicturePlacement placement, int colourIndex,
                                 const ResolvedTarget& target) {
    HeaderBody body;
    // Integer division: 128 columns give 16 bytes a row.
    body.bytesPerRow = dots.columns / 8;
    body.rows = dots.rows;
    body.placement = placement;
    body.appearance = colourIndex;
    return buildHeader(body, target);
}

QByteArray CharacterDownloadHeader(const DotMatrix& dots, PicturePlacement placement,
                                   const CharacterDownloadFields& fields,
                                   const ResolvedTarget& target) {
    HeaderBody body;
    body.bytesPerRow = dots.columns / 8;
    body.rows = dots.rows;
    body.placement = placement;
    // Background 3 and colour 2 give 3 + 64 = 67.
    body.appearance = fields.backgroundIndex + 32 * fields.colourIndex;
    body.staticMode = staticModeOf(fields.sendMode);
    // A boot send is marked in two places: static mode 2 and boot flag 1.
    body.bootFlag = fields.sendMode == kSendModeStaticBoot ? 1 : 0;
    body.displayTime = fields.displayTime;
    return buildHeader(body, target);
}

}  // namespace zimu
