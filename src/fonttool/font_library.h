#pragma once

#include <QByteArray>

#include <cstdint>

namespace zimu {

// The device's bitmap font: the glyphs in code order with no header, padding or
// trailer. Codes 0-226 are 16 dots x 24 rows (2 bytes a row, 48 a glyph), from 227
// on 24 x 24 (3 bytes a row, 72 a glyph). Rows top to bottom, the leftmost dot in
// the most significant bit, a set bit is ink.
inline constexpr int kGlyphRows = 24;
inline constexpr int kSmallGlyphCount = 227;
inline constexpr int kSmallGlyphBytes = 48;
inline constexpr int kLargeGlyphBytes = 72;
inline constexpr int kDefaultGlyphCount = 323;
inline constexpr qsizetype kLargeGlyphsStart = kSmallGlyphCount * kSmallGlyphBytes;  // 10896

// Dots across glyph index: 16 or 24.
int GlyphWidth(int index);
int GlyphByteCount(int index);
// Where glyph index starts in the image.
qsizetype GlyphOffset(int index);
// The image size for a character text of glyphCount characters (17,808 for 323).
qsizetype LibrarySizeFor(int glyphCount);

// The image in memory, as "打开字库" loads it and the glyph editor changes it.
class FontLibrary {
  public:
    FontLibrary() = default;
    explicit FontLibrary(QByteArray bytes) : bytes_(std::move(bytes)) {}

    const QByteArray& bytes() const { return bytes_; }
    qsizetype size() const { return bytes_.size(); }
    bool isEmpty() const { return bytes_.isEmpty(); }

    // The editor's view: glyph n as 16 x 24 at byte 48 x n (right for codes 0-226).
    // True when all 48 bytes lie inside the image.
    bool holdsEditorGlyph(int n) const;
    // The highest n for which holdsEditorGlyph is true (-1 for an empty image).
    int lastEditorGlyph() const;
    std::uint8_t byteAt(qsizetype offset) const {
        return static_cast<std::uint8_t>(bytes_.at(offset));
    }
    void setByte(qsizetype offset, std::uint8_t value) {
        bytes_[offset] = static_cast<char>(value);
    }

  private:
    QByteArray bytes_;
};

}  // namespace zimu
