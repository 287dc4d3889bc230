#include "graphics/pack_dots.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/ink_row.h"

namespace zimu {

namespace {

// XOR of every byte, eight bytes at a time.
std::uint8_t XorOf(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t wide = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        wide ^= word;
    }
    for (; i < size; ++i) {
        wide ^= bytes[i];
    }
    wide ^= wide >> 32;
    wide ^= wide >> 16;
    wide ^= wide >> 8;
    return static_cast<std::uint8_t>(wide);
}

// Appends rows of dots that do not end on a byte boundary: the next row starts in the
// byte where the last one stopped, and bits left over after the last whole byte are dropped.
class BitStream {
  public:
    explicit BitStream(std::uint8_t* out) : out_(out) {}

    // The top bits of byte (1 to 8 of them).
    void append(std::uint8_t byte, int bits) {
        pending_ = (pending_ << bits) | (static_cast<unsigned>(byte) >> (8 - bits));
        pendingBits_ += bits;
        if (pendingBits_ >= 8) {
            pendingBits_ -= 8;
            *out_++ = static_cast<std::uint8_t>(pending_ >> pendingBits_);
            pending_ &= (1u << pendingBits_) - 1;
        }
    }

  private:
    std::uint8_t* out_;
    unsigned pending_ = 0;
    int pendingBits_ = 0;
};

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
    // Every byte is written below.
    matrix.data = QByteArray(static_cast<qsizetype>(static_cast<qint64>(rows) * columns / 8),
                             Qt::Uninitialized);

    // Scan lines are read as 32-bit pixels; anything drawn in another format is converted.
    const QImage& drawn = std::as_const(surface).image();
    const bool direct =
        drawn.format() == QImage::Format_RGB32 || drawn.format() == QImage::Format_ARGB32;
    const QImage image = direct ? drawn : drawn.convertToFormat(QImage::Format_RGB32);
    const uchar* firstLine = image.constBits();
    const qsizetype lineBytes = image.bytesPerLine();

    // A stretched surface gathers each row's logical columns first (pixel column of
    // every logical column worked out once for all rows).
    const bool stretched = columns != image.width();
    std::vector<int> pixelOf;
    std::vector<QRgb> gathered;
    if (stretched) {
        pixelOf.resize(static_cast<std::size_t>(columns));
        for (int x = 0; x < columns; ++x) {
            pixelOf[static_cast<std::size_t>(x)] = surface.pixelColumn(x);
        }
        gathered.resize(static_cast<std::size_t>(columns));
    }

    const InkRowKernel kernel = FastestInkRowKernel();
    const int rowBytes = (columns + 7) / 8;
    const bool wholeBytes = columns % 8 == 0;
    std::vector<std::uint8_t> rowDots(wholeBytes ? 0 : static_cast<std::size_t>(rowBytes));
    auto* out = reinterpret_cast<std::uint8_t*>(matrix.data.data());
    BitStream stream(out);
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(firstLine + y * lineBytes);
        if (stretched) {
            for (std::size_t x = 0; x < gathered.size(); ++x) {
                gathered[x] = line[pixelOf[x]];
            }
            line = gathered.data();
        }
        if (wholeBytes) {
            PackInkRow(kernel, line, columns, threshold,
                       out + static_cast<qsizetype>(y) * rowBytes);
            continue;
        }
        PackInkRow(kernel, line, columns, threshold, rowDots.data());
        for (int i = 0; i + 1 < rowBytes; ++i) {
            stream.append(rowDots[static_cast<std::size_t>(i)], 8);
        }
        stream.append(rowDots.back(), columns % 8);
    }
    matrix.check = XorOf(out, static_cast<std::size_t>(matrix.data.size()));
    return matrix;
}

}  // namespace zimu
