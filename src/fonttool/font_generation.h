#pragma once

#include <QString>

#include "fonttool/font_library.h"

namespace zimu {

// "生成字库": every character of the text (line breaks removed) drawn by its
// rules, packed at its glyph's offset; the header text with the comments.
struct GeneratedFont {
    FontLibrary library;
    QString headerText;
};
GeneratedFont GenerateFontLibrary(const QString& boxText, const QString& chosenFamily, bool bold);

}  // namespace zimu
