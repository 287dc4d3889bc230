#include "graphics/pack_dots.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zimu {

namespace {

#ifdef __SSE2__
// Eight pixels to one byte of dots, four at a time: colour numbers 0x00BBGGRR compared
// with the threshold (below 2^25, so the signed compare is exact).
inline std::uint8_t inkByte(const QRgb* pixels, __m128i threshold) {
    // Four compare bits come out with the leftmost pixel in bit 0; the device wants it in bit 3.
    static constexpr std::uint8_t kReversed[16] = {0, 8, 4, 12, 2, 10, 6, 14,
                                                   1, 9, 5, 13, 3, 11, 7, 15};
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i green = _mm_set1_epi32(0xFF00);
    int bits[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * half));
        const __m128i number = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), lowByte), _mm_and_si128(p, green)),
            _mm_slli_epi32(_mm_and_si128(p, lowByte), 16));
        bits[half] = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(number, threshold)));
    }
    return static_cast<std::uint8_t>((kReversed[bits[0]] << 4) | kReversed[bits[1]]);
}
#endif

// Rows of whole bytes: eight dots at a time, without the byte bookkeeping of the
// general case; an unstretched surface reads its pixels straight from the line.
std::uint8_t packWholeBytes(const QImage& image, const std::vector<int>& pixelOf,
                            InkThreshold threshold, int rows, std::uint8_t* out) {
    const int columns = static_cast<int>(pixelOf.size());
    const bool unstretched = columns == image.width();
    std::uint8_t check = 0;
#ifdef __SSE2__
    if (unstretched) {
        const auto limit = static_cast<int>(std::clamp<std::int64_t>(threshold.value, 0, 1 << 24));
        const __m128i below = _mm_set1_epi32(limit);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < columns; x += 8) {
                const std::uint8_t byte = inkByte(line + x, below);
                *out++ = byte;
                check ^= byte;
            }
        }
        return check;
    }
#endif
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
