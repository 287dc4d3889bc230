/*
 * Builds the one-bit preview of a dot matrix in the device's colours: ink over transparency for
 * pictures, ink over a table background for characters, both taken from the shared device drawing
 * table.
 */
#include "graphics/preview.h"

#include <cstddef>

#include "preview/device_drawing.h"

namespace zimu {

namespace {

// The device's own colours live in one table (preview/device_drawing.h).
constexpr QRgb kTransparent = 0x00000000;

QRgb InkOf(int colourIndex) {
    const auto& ink = preview::kDeviceDrawing.inkColours;
    // Index 0 takes the table's first ink, and any other index takes its last one.
    return colourIndex == 0 ? ink.front() : ink.back();
}

}  // namespace

PreviewColours PicturePreviewColours(int colourIndex) {
    return {InkOf(colourIndex), kTransparent};
}

PreviewColours CharacterPreviewColours(int colourIndex, int backgroundIndex) {
    const auto& backgrounds = preview::kDeviceDrawing.backgrounds;
    // A background index outside the table falls back to transparent, as for a picture.
    const bool known =
        backgroundIndex >= 0 && backgroundIndex < static_cast<int>(backgrounds.size());
    return {InkOf(colourIndex),
            known ? backgrounds[static_cast<std::size_t>(backgroundIndex)] : kTransparent};
}

QImage PreviewImage(const DotMatrix& dots, PreviewColours colours) {
    if (dots.columns < 1 || dots.rows < 1) {
        return {};
    }
    QImage image(dots.columns, dots.rows, QImage::Format_Mono);
    if (image.isNull()) {
        return {};
    }
    image.setColorTable({colours.background, colours.ink});
    image.fill(0);
    for (int y = 0; y < dots.rows; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < dots.columns; ++x) {
            if (dots.dotAt(x, y)) {
                // The image was filled with 0 (the background), so only ink bits are set here;
                // Format_Mono keeps the leftmost pixel in the high bit, so x = 10 sets bit 0x20 of
                // byte 1.
                line[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
            }
        }
    }
    return image;
}

}  // namespace zimu
