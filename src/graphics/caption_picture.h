#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "graphics/drawing_surface.h"

namespace zimu {

// The glyph settings of the text panel, in dots (README.md says what each does).
struct GlyphSettings {
    QString fontFamily;            // "字体"
    int dotSize = 32;              // "字符点阵": em height of the font, height of a text line
    int lineSpacing = 5;           // "行距": blank rows between two lines
    int verticalShift = 0;         // "字符垂直调整": the text moves down (> 0) or up (< 0)
    int heightIncrease = 0;        // "增高": each line's glyphs stretched by this many rows
    bool bold = true;              // "粗体"
    bool verticalWriting = false;  // "文字纵排": columns from right to left
};

// The surface a caption needs: width rounded up to a multiple of 8 (at least 8),
// one band of dotSize + heightIncrease rows per line, lineSpacing rows between bands.
QSize CaptionPictureSize(const GlyphSettings& settings, const QString& text);

struct CaptionPicture {
    QSize size;                      // the surface size the caption needs
    std::optional<QString> refusal;  // why it was not drawn (surface untouched)
};

// Draws the caption black on white into a fresh surface, ready for the character
// download (PackDots without rounding, CharacterInkThreshold). text is the caption
// as typed, lines separated by CR LF; with verticalWriting it is laid out by
// VerticalLayout here. A caption beyond the character download's limits (896 x 560,
// 265,216 dots) is not drawn; refusal then holds that limit's message. Fonts need a
// QGuiApplication: without one nothing is drawn and refusal is "出现错误！".
CaptionPicture RenderCaption(DrawingSurface& surface, const GlyphSettings& settings,
                             const QString& text);

}  // namespace zimu
