#include "graphics/pack_dots.h"

#include <cstddef>
#include <vector>

namespace zimu {

namespace {

// Rows of whole bytes: eight dots at a time, without the byte bookkeeping of the
// general case; an unstretched surface reads its pixels straight from the line.
std::uint8_t packWholeBytes(const QImage& image, const std::vector<int>& pixelOf,
                            InkThreshold threshold, int rows, std::uint8_t* out) {
    const int columns = static_cast<int>(pixelOf.size());
    const bool unstretched = columns == image.width();
    std::uint8_t check = 0;
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < columns; x += 8) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int column =
                    unstretched ? x + bit : pixelOf[static_cast<std::size_t>(x + bit)];
                byte = static_cast<std::uint8_t>(
                    (byte << 1) | (IsInk(ColourNumber(line[column]), threshold) ? 1 : 0));
            }
            *out++ = byte;
            check ^= byte;
        }
    }
    return check;
}

}  // namespace

int RoundUpTo16(int width) {
    return width % 16 == 0 ? width : width + 16 - width % 16;
}

DotMatrix PackDots(DrawingSurface& surface, InkThreshold threshold, WidthRounding rounding) {
    DotMatrix matrix;
    if (surface.isEmpty()) {
        return matrix;
    }
    if (rounding == WidthRounding::To16) {
        surface.setLogicalWidth(RoundUpTo16(surface.logicalWidth()));
    }
    const int columns = surface.logicalWidth();
    const int rows = surface.height();
    matrix.columns = columns;
    matrix.rows = rows;
    matrix.data = QByteArray(static_cast<qsizetype>(static_cast<qint64>(rows) * columns / 8), 0);

    // The pixel column of every logical column, worked out once for all rows.
    std::vector<int> pixelOf(static_cast<std::size_t>(columns));
    for (int x = 0; x < columns; ++x) {
        pixelOf[static_cast<std::size_t>(x)] = surface.pixelColumn(x);
    }

    // Scan lines are read as 32-bit pixels; anything drawn in another format is converted.
    const QImage& drawn = surface.image();
    const bool direct =
        drawn.format() == QImage::Format_RGB32 || drawn.format() == QImage::Format_ARGB32;
    const QImage image = direct ? drawn : drawn.convertToFormat(QImage::Format_RGB32);
    auto* out = reinterpret_cast<std::uint8_t*>(matrix.data.data());
    if (columns % 8 == 0) {
        matrix.check = packWholeBytes(image, pixelOf, threshold, rows, out);
        return matrix;
    }
    const qsizetype length = matrix.data.size();
    qsizetype position = 0;
    std::uint8_t byte = 0;
    int dotsInByte = 0;
    std::uint8_t check = 0;
    for (int y = 0; y < rows && position < length; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < columns; ++x) {
            const bool ink =
                IsInk(ColourNumber(line[pixelOf[static_cast<std::size_t>(x)]]), threshold);
            byte = static_cast<std::uint8_t>((byte << 1) | (ink ? 1 : 0));
            if (++dotsInByte == 8) {
                if (position == length) {
                    break;
                }
                out[position++] = byte;
                check ^= byte;
                byte = 0;
                dotsInByte = 0;
            }
        }
    }
    matrix.check = check;
    return matrix;
}

}  // namespace zimu
