#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <variant>

#include "fonttool/font_library.h"

namespace zimu {

// The glyph editor's grid `Label26`: 16 x 24 cells, cell = 16 x row + column,
// true = lit. The editor addresses glyph n at byte 48 x n, the 16 x 24 glyphs.
inline constexpr int kGridColumns = 16;
inline constexpr int kGridCells = kGridColumns * kGlyphRows;  // 384
using GlyphCells = std::array<bool, kGridCells>;

// The glyph number box `Text3` read for an editor action: a whole number of a
// 16 x 24 glyph inside the loaded image, or the message that refuses it.
struct GlyphNumber {
    std::optional<int> number;
    QString refusal;
};
GlyphNumber ReadGlyphNumber(const QString& text, const FontLibrary& library);
// The same without a library: any whole number 0-65535 (a code on the wire).
GlyphNumber ReadGlyphCode(const QString& text);

// "发送字符" shows this many codes, g to g + 49, from screen position 0.
inline constexpr int kShownCharacterCount = 50;
// Its first code g, read the same in the window and zimu-cli, library open or not:
// the codes name glyphs of the device's font. A whole number 0-65486, so that the
// last code still fits in two bytes.
GlyphNumber ReadFirstShownCode(const QString& text);

// The refusals' texts.
QString NotANumberMessage();     // "字符编号应为数字"
QString BeyondLibraryMessage();  // "字符编号超出字库范围"
QString NoLibraryMessage();      // "请先打开字库"

// Glyph n into the cells, row by row; a byte beyond the image stops it there (the
// cells set so far keep their new state).
void ShowGlyph(const FontLibrary& library, int n, GlyphCells& cells);

// "确认修改": each row's two bytes built by `Sh1` from the cells and stored at
// 48 x n. False (nothing changed) when glyph n is not inside the image.
bool StoreGlyph(const GlyphCells& cells, int n, FontLibrary& library);

// "+" / "-": the next or previous glyph number, kept within 0 and the last 16 x 24
// glyph the image holds (226 for a full library).
int NextGlyph(int current, const FontLibrary& library);
int PreviousGlyph(int current);

// "Command10": a drawn glyph into the cells, dot by dot, cell 16 x row + column (a
// 24-dot-wide glyph runs on into the next row; what lies beyond cell 383 is dropped).
GlyphCells PreviewCells(const QImage& glyph);

// "Command5": the byte 0xCC in cells 0-7; the other cells keep their state.
void ShowTestPattern(GlyphCells& cells);

}  // namespace zimu
