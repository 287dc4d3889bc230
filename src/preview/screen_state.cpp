/*
 * Decodes look bytes into picture looks, reads single dots of a sent one-bit picture, and decides
 * whether a logo with a rhythm is on screen at a given moment. These are plain value functions
 * with no shared state.
 */
#include "preview/screen_state.h"

#include <algorithm>

namespace zimu::preview {

PictureLook LookFromByte(quint8 look) {
    // Brightness bits 5 to 7 are capped at 4, so 5, 6 and 7 all read as black. For example, 0xA6
    // gives (0xA6 >> 5) & 7 = 5, which becomes 4, with background 6.
    return {.brightness = std::min((look >> 5) & 0x07, 4), .background = look & 0x07};
}

PictureLook PictureDownloadLook(int colourIndex) {
    return {.brightness = colourIndex == 0 ? 0 : 4, .background = 6};
}

PictureLook StaticPictureLook(quint8 appearance, bool pictureDownload) {
    // Only the values 0 and 1 are read as the colour alone after a picture download. Larger bytes
    // still decode as background + 32 x colour.
    if (pictureDownload && appearance <= 1) {
        return PictureDownloadLook(appearance);
    }
    const int colour = (appearance >> 5) & 0x07;
    // Any non-zero colour bits count as black ink (4). For example, 0x26 gives colour 1, so
    // brightness 4 and background 6.
    return {.brightness = colour == 0 ? 0 : 4, .background = appearance & 0x07};
}

bool DotPicture::dotAt(int column, int row) const {
    // A dot outside the picture's rows or its bytesPerRow x 8 columns reads as no ink.
    if (column < 0 || row < 0 || column >= bytesPerRow * 8 || row >= rows) {
        return false;
    }
    const qsizetype at = static_cast<qsizetype>(row) * bytesPerRow + column / 8;
    // The size test keeps a dots array shorter than rows x bytesPerRow from being read past its
    // end.
    return at < dots.size() && (static_cast<quint8>(dots.at(at)) & (0x80u >> (column % 8))) != 0;
}

bool LogoPicture::visibleAt(qint64 nowMs) const {
    if (!hasRhythm()) {
        return true;
    }
    const qint64 cycleMs = (static_cast<qint64>(everySeconds) + showSeconds) * 1000;
    // The second modulo keeps into within [0, cycleMs) even before startMs. With every 10 s and
    // show 5 s, the cycle is 15000. An offset of -1000 gives 14000, so the logo is hidden.
    // hasRhythm keeps cycleMs above zero.
    const qint64 into = ((nowMs - startMs) % cycleMs + cycleMs) % cycleMs;
    return into < static_cast<qint64>(showSeconds) * 1000;
}

}  // namespace zimu::preview
