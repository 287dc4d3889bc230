#include "graphics/picture_completeness.h"

#include <cstdint>
#include <cstdlib>

namespace zimu {

namespace {

std::uint32_t LittleEndian(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
    }
    return value;
}

std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
    }
    return value;
}

// The pixel data starts at the offset of the file header and is as long as the
// rows (padded to 4 bytes) times the height, or the stored size when compressed.
bool BmpIsComplete(const QByteArray& bytes) {
    constexpr qsizetype kHeaders = 14 + 40;
    if (bytes.size() < kHeaders) {
        return false;
    }
    if (LittleEndian(bytes, 14, 4) < 40) {
        return true;  // the old OS/2 header lays its fields out otherwise; Qt judges it
    }
    const qint64 dataOffset = LittleEndian(bytes, 10, 4);
    const qint64 width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
    const qint64 height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    const qint64 bitsPerPixel = LittleEndian(bytes, 28, 2);
    const std::uint32_t compression = LittleEndian(bytes, 30, 4);
    const qint64 storedSize = LittleEndian(bytes, 34, 4);
    const qint64 available = bytes.size() - dataOffset;
    if (available < 0) {
        return false;
    }
    if (compression == 0 || compression == 3) {  // plain rows, or rows with bit fields
        // Rows and height come from the file: compared by division, as their product
        // can pass any integer (2^31 rows of 2^31 dots).
        const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
        return rowBytes == 0 || std::abs(height) <= available / rowBytes;
    }
    return storedSize <= available;
}

// Sub-blocks: a length byte and that many bytes, until a zero length.
qsizetype SkipSubBlocks(const QByteArray& bytes, qsizetype at) {
    while (at < bytes.size()) {
        const auto length = static_cast<std::uint8_t>(bytes.at(at));
        ++at;
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return -1;
}

// Header, screen descriptor and colour table, then extensions and images until
// the trailer 3B; every block must be there whole.
bool GifIsComplete(const QByteArray& bytes) {
    if (bytes.size() < 13) {
        return false;
    }
    qsizetype at = 13;
    const auto screenFlags = static_cast<std::uint8_t>(bytes.at(10));
    if (screenFlags & 0x80) {
        at += 3 * (qsizetype{1} << ((screenFlags & 0x07) + 1));
    }
    while (at >= 0 && at < bytes.size()) {
        const auto block = static_cast<std::uint8_t>(bytes.at(at));
        if (block == 0x3B) {
            return true;
        }
        if (block == 0x21) {  // extension: its label, then sub-blocks
            at = SkipSubBlocks(bytes, at + 2);
        } else if (block == 0x2C) {  // image: descriptor, colour table, code size, data
            if (at + 10 > bytes.size()) {
                return false;
            }
            const auto imageFlags = static_cast<std::uint8_t>(bytes.at(at + 9));
            at += 10;
            if (imageFlags & 0x80) {
                at += 3 * (qsizetype{1} << ((imageFlags & 0x07) + 1));
            }
            at = SkipSubBlocks(bytes, at + 1);
        } else {
            return false;
        }
    }
    return false;
}

// Chunks of length, type, data and check until IEND.
bool PngIsComplete(const QByteArray& bytes) {
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        const qint64 length = BigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        at += 12 + length;
        if (at > bytes.size()) {
            return false;
        }
        if (type == "IEND") {
            return true;
        }
    }
    return false;
}

// A whole JPEG has its end-of-image marker after the last start-of-scan marker
// (scan data never holds FF DA or FF D9: the encoder stuffs every FF byte).
// Searched from the last end marker, which sits at the end: the scan data is not read.
bool JpegIsComplete(const QByteArray& bytes) {
    const QByteArrayView startOfScan("\xFF\xDA", 2);
    const qsizetype lastEnd = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    return lastEnd >= 0 && bytes.indexOf(startOfScan) >= 0 &&
           bytes.indexOf(startOfScan, lastEnd) < 0;
}

}  // namespace

bool PictureFileIsComplete(const QByteArray& bytes, const QByteArray& format) {
    if (format == "bmp") {
        return BmpIsComplete(bytes);
    }
    if (format == "gif") {
        return GifIsComplete(bytes);
    }
    if (format == "png") {
        return PngIsComplete(bytes);
    }
    if (format == "jpeg") {
        return JpegIsComplete(bytes);
    }
    return true;
}

}  // namespace zimu
