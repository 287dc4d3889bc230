/*
 * Reads glyph dots out of a raw font library. Narrow and wide codes sit in two consecutive runs of
 * fixed-size records.
 */
#include "preview/library_glyphs.h"

namespace zimu::preview {

namespace {

constexpr int kNarrowCodes = 227;
constexpr int kNarrowBytes = 48;
constexpr int kWideBytes = 72;

}  // namespace

bool GlyphDots::dotAt(int column, int row) const {
    // Row widths are 16 / 8 = 2 or 24 / 8 = 3 bytes, which for 24 rows gives the 48- and 72-byte
    // records.
    const int bytesPerRow = width / 8;
    if (column < 0 || row < 0 || column >= width || row >= rows) {
        return false;
    }
    const qsizetype at = static_cast<qsizetype>(row) * bytesPerRow + column / 8;
    // Column 9 reads byte 1 of its row under mask 0x80 >> 1 = 0x40. A glyph with too few bytes
    // reads as blank.
    return at < bytes.size() && (static_cast<quint8>(bytes.at(at)) & (0x80u >> (column % 8))) != 0;
}

bool LibraryComplete(const QByteArray& library) {
    return library.size() >= kLibraryBytes;
}

int GlyphWidth(int code) {
    return code < kNarrowCodes ? 16 : 24;
}

GlyphDots GlyphOf(const QByteArray& library, int code) {
    GlyphDots glyph;
    glyph.width = GlyphWidth(code);
    if (code < 0) {
        return glyph;
    }
    // Code 227 starts at 227 * 48 = 10896, and code 228 at 10896 + 72 = 10968.
    const qsizetype offset = code < kNarrowCodes
                                 ? static_cast<qsizetype>(code) * kNarrowBytes
                                 : static_cast<qsizetype>(kNarrowCodes) * kNarrowBytes +
                                       static_cast<qsizetype>(code - kNarrowCodes) * kWideBytes;
    const qsizetype size = code < kNarrowCodes ? kNarrowBytes : kWideBytes;
    // A record running past the library's end leaves bytes empty, so every dot reads as off.
    if (offset + size <= library.size()) {
        glyph.bytes = library.mid(offset, size);
    }
    return glyph;
}

}  // namespace zimu::preview
