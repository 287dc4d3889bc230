#pragma once

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "graphics/font_families.h"

class QPainter;

namespace zimu {

// The font name whose large glyphs are drawn at 30 pixels and moved up 3 rows:
// "汉仪旗黑-55S", the family the device's characters are drawn in.
inline constexpr const char16_t* kLargeFontName = kDeviceFontFamily;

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

// Draws glyphs by their rules one after another on one surface with one painter
// (a new pair per glyph cost more than drawing it). Each glyph comes out as if drawn
// on its own s x s surface and then cut or extended to its width x 24 rows, with the
// decimal point or colon of digits 10-29. Needs a QGuiApplication.
class GlyphDrawer {
  public:
    GlyphDrawer();
    ~GlyphDrawer();
    GlyphDrawer(const GlyphDrawer&) = delete;
    GlyphDrawer& operator=(const GlyphDrawer&) = delete;

    void draw(int index, QChar character, const QString& chosenFamily, bool bold);
    // The glyph last drawn: its width x 24 dots, black on white.
    QImage glyph() const;
    // The glyph last drawn packed as PackGlyph packs it: width / 8 x 24 bytes to out.
    void pack(char* out) const;

  private:
    // The fonts drawn with so far, each with its ascent.
    struct DrawingFont {
        QString family;  // as the rules name it
        int pixelSize = 0;
        bool bold = false;
        QFont font;
        int ascent = 0;
    };
    const DrawingFont& fontFor(const GlyphRules& rules);

    QImage surface_;
    std::unique_ptr<QPainter> painter_;
    std::vector<DrawingFont> fonts_;
    int width_ = 16;
    QSize kept_;  // the dots of the s x s drawing that the cut keeps
};

// Glyph index drawn black on white by its rules, cut or extended to its width x 24
// rows, with the decimal point or colon of digits 10-29 (one GlyphDrawer's glyph).
QImage RenderGlyph(int index, QChar character, const QString& chosenFamily, bool bold);

// A drawn glyph packed 8 dots to a byte, rows top to bottom, the first dot in the
// most significant bit: width / 8 x height bytes.
QByteArray PackGlyph(const QImage& glyph);

}  // namespace zimu
