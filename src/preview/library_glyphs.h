#pragma once

#include <QByteArray>

namespace zimu::preview {

// The downloaded font library as the device reads it: codes 0-226 are 16 x 24 glyphs of
// 48 bytes, codes from 227 on 24 x 24 glyphs of 72 bytes from byte 10896; rows top to
// bottom, bit 7 the leftmost dot, 1 = ink. The whole download is 51 blocks of 4096 bytes.
inline constexpr int kGlyphRows = 24;
inline constexpr qsizetype kLibraryBytes = 51 * 4096;

// A glyph's dots (a code beyond the library, or without a complete library, has none).
struct GlyphDots {
    int width = 16;
    int rows = kGlyphRows;
    QByteArray bytes;

    bool dotAt(int column, int row) const;
};

bool LibraryComplete(const QByteArray& library);
int GlyphWidth(int code);
GlyphDots GlyphOf(const QByteArray& library, int code);

}  // namespace zimu::preview
