#pragma once

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QString>

namespace zimu {

// The font name whose large glyphs are drawn at 30 pixels and moved up 3 rows.
inline constexpr char16_t kLargeFontName[] = u"汉仪旗黑-55S";

// How glyph index is drawn: pixel size, start, font name (as the rules name it,
// before any fallback), bold, and the cell width it is cut to.
struct GlyphRules {
    int pixelSize = 22;
    int x = 1;
    int y = 0;
    QString family;
    bool bold = false;
    int width = 16;
};
GlyphRules RulesForGlyph(int index, const QString& chosenFamily, bool bold);

// A dot is ink when its colour number (0x00BBGGRR) is below this.
inline constexpr quint32 kGlyphInkThreshold = 0xD96000;

// Glyph index drawn black on white by its rules, cut or extended to its width x 24
// rows, with the decimal point or colon of digits 10-29. Needs a QGuiApplication.
QImage RenderGlyph(int index, QChar character, const QString& chosenFamily, bool bold);

// A drawn glyph packed 8 dots to a byte, rows top to bottom, the first dot in the
// most significant bit: width / 8 x height bytes.
QByteArray PackGlyph(const QImage& glyph);

}  // namespace zimu
