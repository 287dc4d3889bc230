#pragma once

#include <QFont>
#include <QString>

#include "graphics/drawing_surface.h"

namespace zimu {

// Fonts exist only in a QGuiApplication; without one no text is drawn or measured.
bool CanDrawText();

// The font used for text on the surface: the named family at an em height of
// sizePx pixels, without smoothing, so that every dot is either ink or white.
QFont SurfaceFont(const QString& family, int sizePx, bool bold);

// The lines of a text, split at CR LF (a lone LF or CR also ends a line).
QStringList SplitTextLines(const QString& text);

// Draws the lines of text in black, left-aligned at x = 0; the top of line i
// (from 1) is at (sizePx + lineGap) x (i - 1) + firstTop. Lines falling outside the
// surface are drawn (and cut off) all the same. Nothing is drawn when sizePx < 1.
void DrawTextLines(DrawingSurface& surface, const QString& text, const QString& fontFamily,
                   int sizePx, bool bold, int firstTop, int lineGap);

}  // namespace zimu
