#pragma once

#include <QChar>
#include <QString>

namespace zimu {

// The character text the font library is built from: 323 glyphs, the position in
// the text being the glyph's code on the wire.
//   0-29   "0123456789" three times (10-19 get a decimal point, 20-29 a colon)
//   30-55  "a"-"z", 56-81 "A"-"Z", 82 a blank
//   83-130 48 symbols, 131-226 96 Chinese characters, 227-322 the same 96 larger
QString DefaultCharacterText();

// The text of the character box as generation reads it: every line break removed.
QString GenerationText(const QString& boxText);

enum class GlyphDecoration { None, DecimalPoint, Colon };
// The mark glyph index gets on top of its character: a decimal point for a digit at
// 10-19, a colon at 20-29.
GlyphDecoration DecorationOf(int index, QChar character);

// The number of different glyph designs in text: a character counts once whatever
// its size, a digit with a point or a colon counts apart from the plain digit. The
// default text has 227 (every 16 x 24 glyph; the large ones repeat them).
int DistinctGlyphCount(const QString& text);

}  // namespace zimu
