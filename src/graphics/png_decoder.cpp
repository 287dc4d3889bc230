#include "graphics/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

namespace zimu {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
// The signature, then the first chunk: length (13), "IHDR", width, height.
constexpr qsizetype kIhdrTypeAt = 12;
constexpr qsizetype kWidthAt = 16;
constexpr qsizetype kHeightAt = 20;
constexpr qsizetype kBytesPerPixel = 4;

quint32 BigEndian32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    }
    return value;
}

struct Source {
    const png_byte* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) {
        png_error(png, "the data ends early");
    }
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// libpng's own handlers print to stderr; the caller reports a failure in its own words.
[[noreturn]] void LeaveOnError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The read struct and its info, released however the decoding ends.
struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadStruct() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError, IgnoreWarning);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~ReadStruct() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;
};

// Each step that may fail returns through its own setjmp, in a frame that holds no
// object with a destructor, so that libpng's longjmp skips none.
bool ReadInfo(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    return true;
}

// Every kind of PNG to 8-bit samples in QImage's ARGB32 order (B, G, R, A in memory on
// a little-endian machine).
bool ChooseOutput(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_expand(png);  // palette to RGB, gray below 8 bits to 8, transparency to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Opaque alpha where the picture has none.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
#else
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    png_set_swap_alpha(png);
#endif
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

}  // namespace

bool IsPngData(const QByteArray& bytes) {
    return bytes.size() >= kSignatureSize &&
           std::memcmp(bytes.constData(), kSignature, kSignatureSize) == 0;
}

std::optional<QSize> PngDeclaredSize(const QByteArray& bytes) {
    if (!IsPngData(bytes) || bytes.size() < kHeightAt + 4 ||
        std::memcmp(bytes.constData() + kIhdrTypeAt, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const quint32 width = BigEndian32(bytes, kWidthAt);
    const quint32 height = BigEndian32(bytes, kHeightAt);
    // PNG allows 1 to 2^31 - 1 each way.
    constexpr quint32 kLargest = std::numeric_limits<qint32>::max();
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<QImage> DecodePng(const QByteArray& bytes) {
    if (!PngDeclaredSize(bytes)) {
        return std::nullopt;
    }
    const ReadStruct read;
    if (read.png == nullptr || read.info == nullptr) {
        return std::nullopt;
    }
    Source source{reinterpret_cast<const png_byte*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()), 0};
    png_set_read_fn(read.png, &source, ReadFromSource);
    if (!ReadInfo(read.png, read.info) || !ChooseOutput(read.png, read.info)) {
        return std::nullopt;
    }
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != static_cast<png_size_t>(width) * kBytesPerPixel) {
        return std::nullopt;
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.scanLine(static_cast<int>(y));
    }
    if (!ReadRows(read.png, rows.data())) {
        return std::nullopt;
    }
    return image;
}

}  // namespace zimu
