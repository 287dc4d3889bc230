/*
 * Builds a library from the box text. The buffer is sized for the text's length, and one reused
 * GlyphDrawer draws each character and packs it at its offset. The header text is made from the
 * finished bytes.
 */
#include "fonttool/font_generation.h"

#include "fonttool/character_set.h"
#include "fonttool/glyph_rendering.h"
#include "fonttool/header_text.h"

namespace zimu {

GeneratedFont GenerateFontLibrary(const QString& boxText, const QString& chosenFamily, bool bold) {
    const QString text = GenerationText(boxText);
    const int count = static_cast<int>(text.size());
    QByteArray image(LibrarySizeFor(count), '\0');
    GlyphDrawer drawer;
    for (int n = 0; n < count; ++n) {
        drawer.draw(n, text.at(n), chosenFamily, bold);
        drawer.pack(image.data() + GlyphOffset(n));
    }
    GeneratedFont generated;
    // Built from image before the line below moves image into the library.
    generated.headerText = GlyphHeaderText(image, text);
    generated.library = FontLibrary(std::move(image));
    return generated;
}

}  // namespace zimu
