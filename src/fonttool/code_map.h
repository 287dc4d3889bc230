#pragma once

#include <QByteArray>
#include <QImage>

#include "fonttool/font_library.h"

namespace zimu {

// The code map `Picture2`: 410 x 530 white, a 24-pixel grid (17 columns of cells,
// 22 rows), the column numbers "0"-"F" and row numbers "00"-"14" in red Arial 16
// pixels. Glyph n sits in column n MOD 16, row n \ 16: its code in hex is the row
// digits followed by the column digit. Needs a QGuiApplication.
QImage CodeMapBase();

// "Command12": every glyph 0-322 drawn one pixel a dot at (28 + 24 x column,
// 28 + 24 x row): 0-226 black from their own bytes, 227-322 blue from the bytes of
// the small glyph of the same character (n - 96). Glyphs outside the image are skipped.
QImage DrawCodeMap(const FontLibrary& library);

// The map as the file "字库代码图.jpg" holds it: a Windows bitmap whatever the name says.
QByteArray CodeMapFileBytes(const QImage& map);

}  // namespace zimu
