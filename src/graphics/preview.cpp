#include "graphics/preview.h"

#include <array>
#include <cstddef>

namespace zimu {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kTransparent = 0x00000000;

// The four grey see-through backgrounds differ in how much video they let through.
constexpr std::array<QRgb, 8> kBackgrounds{
    0x40808080,    // ⒈灰透明背景A
    0x60808080,    // ⒉灰透明背景B
    0x80808080,    // ⒊灰透明背景C
    0xA0808080,    // ⒋灰透明背景D
    kBlack,        // ⒌黑背景覆盖
    0xFF808080,    // ⒍灰背景覆盖
    kTransparent,  // ⒎无背景全透明
    kWhite,        // ⒏背景白色
};

QRgb InkOf(int colourIndex) {
    return colourIndex == 0 ? kWhite : kBlack;
}

}  // namespace

PreviewColours PicturePreviewColours(int colourIndex) {
    return {InkOf(colourIndex), kTransparent};
}

PreviewColours CharacterPreviewColours(int colourIndex, int backgroundIndex) {
    const bool known =
        backgroundIndex >= 0 && backgroundIndex < static_cast<int>(kBackgrounds.size());
    return {InkOf(colourIndex),
            known ? kBackgrounds[static_cast<std::size_t>(backgroundIndex)] : kTransparent};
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
                line[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
            }
        }
    }
    return image;
}

}  // namespace zimu
