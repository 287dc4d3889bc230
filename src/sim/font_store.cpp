/*
 * Renders characters straight from the downloaded font bytes and sums up the download for the
 * state output.
 */
#include "sim/font_store.h"

namespace zimu::sim {

namespace {

constexpr int kSmallGlyphs = 227;
constexpr int kRows = 24;

int WidthOf(int code) {
    return code < kSmallGlyphs ? 16 : 24;
}

// Small glyphs take 2 bytes a row over 24 rows, which is 48 bytes, and 227 of them fill 10896
// bytes. The large glyphs, at 3 bytes a row and 72 bytes each, begin there: code 230 starts at
// 10896 + 72 * 3 = 11112.
qsizetype OffsetOf(int code) {
    return code < kSmallGlyphs ? 48 * static_cast<qsizetype>(code)
                               : 10896 + 72 * static_cast<qsizetype>(code - kSmallGlyphs);
}

}  // namespace

QJsonObject FontStore::toJson() const {
    return QJsonObject{{QStringLiteral("blocks"), blocksStored},
                       {QStringLiteral("bytes"), static_cast<qint64>(library.size())},
                       {QStringLiteral("complete"), complete()}};
}

QImage FontStore::drawCodes(const QList<int>& codes) const {
    if (!complete() || codes.isEmpty()) {
        return {};
    }
    int width = 0;
    for (const int code : codes) {
        width += WidthOf(code);
    }
    // The image is as wide as all the cells together: codes 65 and 300 give 16 + 24 = 40 dots.
    QImage image(width, kRows, QImage::Format_RGB32);
    image.fill(Qt::white);
    int left = 0;
    for (const int code : codes) {
        const int w = WidthOf(code);
        const int bytesPerRow = w / 8;
        const qsizetype offset = OffsetOf(code);
        for (int row = 0; row < kRows; ++row) {
            for (int x = 0; x < w; ++x) {
                // Each row holds bytesPerRow bytes with the most significant bit leftmost, so dot
                // x = 9 of a row is bit 0x40 of its second byte.
                const qsizetype at = offset + row * bytesPerRow + x / 8;
                // A code beyond the library shows as a blank cell.
                if (at < library.size() &&
                    (static_cast<quint8>(library.at(at)) & (0x80 >> (x % 8))) != 0) {
                    image.setPixel(left + x, row, qRgb(0, 0, 0));
                }
            }
        }
        left += w;
    }
    return image;
}

}  // namespace zimu::sim
