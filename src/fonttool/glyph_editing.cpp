/*
 * Reads glyph codes from text, copies glyphs between the library and the editor's cell grid, steps
 * through glyphs and builds cells from a rendered image. Each byte maps to eight cells, the
 * leftmost from the most significant bit, two bytes a row, as in the library's 16 x 24 layout.
 * StoreGlyph writes cells back through ByteFromBinaryDigits, the inverse of ShowByte.
 */
#include "fonttool/glyph_editing.h"

#include <algorithm>

#include "fonttool/binary_digits.h"
#include "fonttool/glyph_rendering.h"
#include "graphics/ink_threshold.h"

namespace zimu {

namespace {

constexpr int kBytesPerRow = 2;
constexpr int kMaxCode = 65535;

void ShowByte(std::uint8_t value, int firstCell, GlyphCells& cells) {
    for (int bit = 0; bit < 8; ++bit) {
        cells[firstCell + bit] = (value & (0x80 >> bit)) != 0;
    }
}

}  // namespace

QString NotANumberMessage() {
    return QStringLiteral("字符编号应为数字");
}

QString BeyondLibraryMessage() {
    return QStringLiteral("字符编号超出字库范围");
}

QString NoLibraryMessage() {
    return QStringLiteral("请先打开字库");
}

GlyphNumber ReadGlyphCode(const QString& text) {
    bool ok = false;
    // Spaces around the number are accepted, e.g. " 12 " gives 12. Empty text or letters fail the
    // parse, and "-3" parses but gives the not-a-number message.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0) {
        return {std::nullopt, NotANumberMessage()};
    }
    if (value > kMaxCode) {
        return {std::nullopt, BeyondLibraryMessage()};
    }
    return {value, QString()};
}

GlyphNumber ReadFirstShownCode(const QString& text) {
    GlyphNumber read = ReadGlyphCode(text);
    // Leaves room for the whole shown run: the first code plus kShownCharacterCount - 1 must stay
    // within 65535.
    if (read.number && *read.number > kMaxCode - (kShownCharacterCount - 1)) {
        return {std::nullopt, BeyondLibraryMessage()};
    }
    return read;
}

GlyphNumber ReadGlyphNumber(const QString& text, const FontLibrary& library) {
    if (library.isEmpty()) {
        return {std::nullopt, NoLibraryMessage()};
    }
    GlyphNumber read = ReadGlyphCode(text);
    // Checked against the editor's view, so all 48 bytes from byte 48 x n must lie in the image.
    if (read.number && !library.holdsEditorGlyph(*read.number)) {
        return {std::nullopt, BeyondLibraryMessage()};
    }
    return read;
}

void ShowGlyph(const FontLibrary& library, int n, GlyphCells& cells) {
    for (int row = 0; row < kGlyphRows; ++row) {
        for (int b = 0; b < kBytesPerRow; ++b) {
            const qsizetype offset =
                static_cast<qsizetype>(kSmallGlyphBytes) * n + kBytesPerRow * row + b;
            // Stops at the first byte outside the image, leaving the remaining cells as they were.
            if (offset < 0 || offset >= library.size()) {
                return;
            }
            ShowByte(library.byteAt(offset), kGridColumns * row + 8 * b, cells);
        }
    }
}

bool StoreGlyph(const GlyphCells& cells, int n, FontLibrary& library) {
    if (!library.holdsEditorGlyph(n)) {
        return false;
    }
    for (int row = 0; row < kGlyphRows; ++row) {
        for (int b = 0; b < kBytesPerRow; ++b) {
            QString digits;
            for (int column = 8 * b; column < 8 * b + 8; ++column) {
                digits += cells[kGridColumns * row + column] ? u'1' : u'0';
            }
            // Eight digits of 0 and 1 always make a byte.
            const std::uint8_t value = ByteFromBinaryDigits(digits).value_or(0);
            library.setByte(static_cast<qsizetype>(kSmallGlyphBytes) * n + kBytesPerRow * row + b,
                            value);
        }
    }
    return true;
}

int NextGlyph(int current, const FontLibrary& library) {
    // Capped at the last small glyph or at the last glyph the image holds, whichever is lower. At
    // the cap the current code is returned unchanged.
    const int last = std::min(library.lastEditorGlyph(), kSmallGlyphCount - 1);
    return current < last ? current + 1 : current;
}

int PreviousGlyph(int current) {
    return current > 0 ? current - 1 : current;
}

GlyphCells PreviewCells(const QImage& glyph) {
    GlyphCells cells{};
    // Read row by row; reading stops at the first pixel whose cell index reaches kGridCells. A
    // pixel is ink when its colour number is below kGlyphInkThreshold.
    for (int row = 0; row < glyph.height(); ++row) {
        for (int column = 0; column < glyph.width(); ++column) {
            const int cell = kGridColumns * row + column;
            if (cell >= kGridCells) {
                return cells;
            }
            cells[cell] = ColourNumber(glyph.pixel(column, row)) < kGlyphInkThreshold;
        }
    }
    return cells;
}

void ShowTestPattern(GlyphCells& cells) {
    // Sets only the first eight cells of the top row, to the pattern 11001100.
    ShowByte(0xCC, 0, cells);
}

}  // namespace zimu
