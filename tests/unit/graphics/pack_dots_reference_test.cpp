/*
 * Compares the packing kernels and PackDots against plain per-pixel loops over random pixels.
 * ReferenceRow packs one row with the leftmost pixel in bit 7, where ink means a colour number
 * strictly below the threshold. ReferenceDots adds the centre sampling used when the width is
 * rounded, running dots on from row to row. PixelSource feeds both tests from a fixed seed, so a
 * failure repeats on every run, and it crowds pixels onto the threshold so the strict comparison
 * is exercised.
 */
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "graphics/ink_row.h"
#include "graphics/pack_dots.h"

namespace zimu {
namespace {

// Plain per-pixel packing to compare the vector kernels with.
std::int64_t ColourNumberOf(QRgb pixel) {
    // Red is the low byte and blue the high one, so qRgb(0x12, 0x34, 0x56) gives 0x563412.
    return qRed(pixel) + 256 * qGreen(pixel) + 65536 * static_cast<std::int64_t>(qBlue(pixel));
}

QByteArray ReferenceRow(const std::vector<QRgb>& pixels, std::int64_t threshold) {
    // (n + 7) / 8 bytes hold n dots, so a 9-pixel row takes 2 bytes and the spare bits stay 0.
    QByteArray bytes((static_cast<qsizetype>(pixels.size()) + 7) / 8, 0);
    for (std::size_t x = 0; x < pixels.size(); ++x) {
        if (ColourNumberOf(pixels[x]) < threshold) {
            // Pixel x sets bit 7 - x % 8 of byte x / 8, so x = 9 sets 0x40 in byte 1.
            bytes[static_cast<qsizetype>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
    }
    return bytes;
}

// Logical column x of W' reads the pixel under its centre; dots run on from row to row
// and a last partial byte is left out.
QByteArray ReferenceDots(const QImage& image, int columns, std::int64_t threshold) {
    const qint64 totalDots = static_cast<qint64>(columns) * image.height();
    // The total is cut to whole bytes, so 10 columns by 1 row give 1 byte and dots 8 and 9 are
    // dropped.
    QByteArray bytes(static_cast<qsizetype>(totalDots / 8), 0);
    qint64 dot = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < columns; ++x, ++dot) {
            // pixelX = floor((2x + 1) * W / (2 * columns)). With W = 10 and 16 columns, column 14
            // reads pixel 9 and column 13 reads pixel 8, and pixelX stays below W.
            const int pixelX = static_cast<int>((2LL * x + 1) * image.width() / (2LL * columns));
            // The size guard skips the dots that would fall into the dropped partial byte.
            if (dot / 8 < bytes.size() && ColourNumberOf(image.pixel(pixelX, y)) < threshold) {
                bytes[static_cast<qsizetype>(dot / 8)] |= static_cast<char>(0x80 >> (dot % 8));
            }
        }
    }
    return bytes;
}

// Pixels spread over every colour, with many right at the threshold (one below, equal, one above).
class PixelSource {
  public:
    explicit PixelSource(unsigned seed) : random_(seed) {}

    std::int64_t threshold() {
        // Below 1 no pixel is ink and above 0xFFFFFF every pixel is; 1 singles out pure black, and
        // 0xFFFFFF makes everything but pure white ink.
        static constexpr std::int64_t kEdges[] = {-5, 0, 1, 0xFFFFFF, 0x1000000, 0x1000001};
        // One threshold in four is an edge value; the rest are uniform over all 24-bit colour
        // numbers.
        if (pick(4) == 0) {
            return kEdges[pick(std::size(kEdges))];
        }
        return static_cast<std::int64_t>(pick(0x1000000));
    }

    QRgb pixel(std::int64_t threshold) {
        // Alpha is random; the colour number ignores it, so the kernels must match the reference
        // whatever it holds.
        const auto alpha = static_cast<std::uint32_t>(pick(256)) << 24;
        // When the threshold lies inside the colour range, half the pixels take a colour number
        // one below, equal to or one above it, clamped to 0..0xFFFFFF and split back into red,
        // green and blue bytes.
        if (pick(2) == 0 && threshold > 0 && threshold < 0x1000000) {
            const std::int64_t number = std::clamp<std::int64_t>(
                threshold + static_cast<std::int64_t>(pick(3)) - 1, 0, 0xFFFFFF);
            return alpha | qRgb(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
        }
        return alpha | static_cast<std::uint32_t>(pick(0x1000000));
    }

    std::size_t pick(std::size_t below) {
        // Uniform over 0 to below - 1 inclusive, so below must be at least 1.
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random_);
    }

  private:
    std::mt19937 random_;
};

TEST(InkRowKernelTest, EveryKernelThisCpuRunsMatchesThePlainLoop) {
    // The scalar kernel must run everywhere; SSE2 and AVX2 are tested only where InkRowKernelRuns
    // reports them usable.
    ASSERT_TRUE(InkRowKernelRuns(InkRowKernel::Scalar));
    PixelSource source(20240611);
    for (const InkRowKernel kernel :
         {InkRowKernel::Scalar, InkRowKernel::Sse2, InkRowKernel::Avx2}) {
        if (!InkRowKernelRuns(kernel)) {
            continue;
        }
        // Row lengths 1 to 70 cover every partial last-byte size many times, each with six fresh
        // thresholds.
        for (int count = 1; count <= 70; ++count) {
            for (int round = 0; round < 6; ++round) {
                const std::int64_t threshold = source.threshold();
                std::vector<QRgb> pixels(static_cast<std::size_t>(count));
                for (QRgb& pixel : pixels) {
                    pixel = source.pixel(threshold);
                }
                // One byte past the row must stay untouched.
                QByteArray out((count + 7) / 8 + 1, '\x5A');
                PackInkRow(kernel, pixels.data(), count, InkThreshold{threshold},
                           reinterpret_cast<std::uint8_t*>(out.data()));
                // Comparing as hex shows the differing byte in the failure output; the trailing
                // 0x5A must survive.
                ASSERT_EQ(out.toHex(), (ReferenceRow(pixels, threshold) + '\x5A').toHex())
                    << "kernel " << static_cast<int>(kernel) << ", " << count
                    << " pixels, threshold " << threshold;
            }
        }
    }
}

TEST(PackDotsTest, MatchesThePlainLoopOnRandomSurfacesOfOddSizes) {
    PixelSource source(77);
    for (int width = 1; width <= 70; ++width) {
        for (const WidthRounding rounding : {WidthRounding::None, WidthRounding::To16}) {
            for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
                // Heights run from 1 to 5.
                const int height = 1 + static_cast<int>(source.pick(5));
                const std::int64_t threshold = source.threshold();
                DrawingSurface surface;
                ASSERT_TRUE(surface.reset(width, height));
                // Converting to each format checks that RGB32 and ARGB32 surfaces pack alike.
                surface.image() = surface.image().convertToFormat(format);
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const QRgb pixel = source.pixel(threshold);
                        // RGB32 keeps its alpha byte at 0xFF.
                        surface.image().setPixel(
                            x, y, format == QImage::Format_RGB32 ? (pixel | 0xFF000000u) : pixel);
                    }
                }
                // Taken before packing, so the reference samples the surface as drawn, whatever
                // PackDots changes on it.
                const QImage drawn = surface.image();
                const DotMatrix dots = PackDots(surface, InkThreshold{threshold}, rounding);
                // To16 rounds the column count up, for example 10 to 16; None keeps the pixel
                // width.
                const int columns =
                    rounding == WidthRounding::To16 ? (width + 15) / 16 * 16 : width;
                const QByteArray expected = ReferenceDots(drawn, columns, threshold);
                SCOPED_TRACE(testing::Message() << width << " x " << height << ", format " << format
                                                << ", threshold " << threshold);
                EXPECT_EQ(dots.columns, columns);
                ASSERT_EQ(dots.data.toHex(), expected.toHex());
                // The check is the XOR of every data byte, and it is 0 when there is no data.
                char check = 0;
                for (const char byte : expected) {
                    check ^= byte;
                }
                EXPECT_EQ(dots.check, static_cast<std::uint8_t>(check));
                // Packed again, the stretched surface keeps its scale.
                EXPECT_EQ(PackDots(surface, InkThreshold{threshold}, WidthRounding::None).data,
                          dots.data);
            }
        }
    }
}

}  // namespace
}  // namespace zimu
