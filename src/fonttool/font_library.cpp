#include "fonttool/font_library.h"

namespace zimu {

int GlyphWidth(int index) {
    return index < kSmallGlyphCount ? 16 : 24;
}

int GlyphByteCount(int index) {
    return index < kSmallGlyphCount ? kSmallGlyphBytes : kLargeGlyphBytes;
}

qsizetype GlyphOffset(int index) {
    if (index < kSmallGlyphCount) {
        return static_cast<qsizetype>(kSmallGlyphBytes) * index;
    }
    return kLargeGlyphsStart +
           static_cast<qsizetype>(kLargeGlyphBytes) * (index - kSmallGlyphCount);
}

qsizetype LibrarySizeFor(int glyphCount) {
    // A text shorter than the small glyphs gives just its own glyphs (the offsets of
    // the large ones would otherwise point past a negative size).
    return glyphCount <= 0 ? 0 : GlyphOffset(glyphCount - 1) + GlyphByteCount(glyphCount - 1);
}

bool FontLibrary::holdsEditorGlyph(int n) const {
    return n >= 0 && static_cast<qsizetype>(kSmallGlyphBytes) * n + kSmallGlyphBytes <= size();
}

int FontLibrary::lastEditorGlyph() const {
    return static_cast<int>(size() / kSmallGlyphBytes) - 1;
}

}  // namespace zimu
