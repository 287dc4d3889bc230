#pragma once

#include <QFont>
#include <QString>

namespace zimu {

// The lines a box of textWidth pixels shows for text in font: every line of the text
// (CR LF, a lone LF or CR), an empty one too, wrapped at word boundaries, and a word
// wider than the box anywhere. Fonts need a QGuiApplication: without one, only the
// line breaks count.
int WrappedLineCount(const QString& text, const QFont& font, qreal textWidth);

// The title box "二维码图片上方添加的文字" (`Text26`) is 3300 twips wide: 220 pixels at
// 96 dots per inch, in the window's 9-point font (12 pixels there).
inline constexpr int kQrTitleBoxWidthPx = 220;
inline constexpr int kQrTitleFontPx = 12;
// Its text width: the box less its frame and the text's margins. One or two lines
// leave the box without a scroll bar; a title that needs one has more than two lines
// at either width, and the band stops at two.
inline constexpr int kQrTitleTextWidthPx = kQrTitleBoxWidthPx - 2 * 1 - 2 * 4;

// The lines the title box shows for title, its own word wrap included: the one count
// of the title band (0, 1, 2 or more lines) for the window and zimu-cli alike.
// Counted at 96 dots per inch, so that the count does not depend on the screen.
int QrTitleLines(const QString& title);

}  // namespace zimu
