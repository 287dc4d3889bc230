// The glyph editor's rules: Sh1, grid to bytes and back, +/- bounds, glyph numbers.
#include <gtest/gtest.h>

#include <QStringList>

#include "fonttool/binary_digits.h"
#include "fonttool/glyph_editing.h"

namespace zimu {
namespace {

FontLibrary FullLibrary() {
    QByteArray bytes(17808, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    return FontLibrary(bytes);
}

TEST(Sh1, BinaryDigitTexts) {
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"1010-0001", 0xA1},         {"x0x00001", 0xA1},
        {"11111111", 0xFF},          {"0000-0000", 0x00},
        {"--1-0-1-0-0-0-0-1", 0xA1}, {"1010000", std::nullopt},  // seven digits
        {"101000011", std::nullopt},                             // nine
        {"1010 0001", std::nullopt},                             // a blank
        {"10100002", std::nullopt},                              // not binary
        {"X0X00001", std::nullopt},                              // only a small x counts as 1
        {"", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        const std::optional<std::uint8_t> got = ByteFromBinaryDigits(QString::fromLatin1(text));
        if (expected) {
            ASSERT_TRUE(got.has_value()) << text;
            EXPECT_EQ(*got, *expected) << text;
        } else {
            EXPECT_FALSE(got.has_value()) << text;
        }
    }
}

TEST(GlyphGrid, FirstRowStoredAsA1AndShownBack) {
    FontLibrary library = FullLibrary();
    GlyphCells cells{};
    // lit, dark, lit, dark, dark, dark, dark, lit
    cells[0] = cells[2] = cells[7] = true;
    cells[16 * 23 + 15] = true;  // last cell: bottom right
    ASSERT_TRUE(StoreGlyph(cells, 60, library));
    EXPECT_EQ(library.byteAt(48 * 60), 0xA1);
    EXPECT_EQ(library.byteAt(48 * 60 + 1), 0x00);
    EXPECT_EQ(library.byteAt(48 * 60 + 47), 0x01);
    EXPECT_EQ(library.byteAt(48 * 61), FullLibrary().byteAt(48 * 61));  // neighbour untouched
    GlyphCells shown{};
    shown.fill(true);
    ShowGlyph(library, 60, shown);
    EXPECT_EQ(shown, cells);
    EXPECT_FALSE(StoreGlyph(cells, 371, library));  // 48 x 371 + 47 is past the image
}

TEST(GlyphGrid, NumbersBeyondTheSmallGlyphsWriteAtFortyEightTimesN) {
    // "确认修改" stores at 48 x n whatever n is: 227-370 land in the large glyphs' bytes.
    GlyphCells cells{};
    cells.fill(true);
    for (const int n : {227, 300, 370}) {
        FontLibrary library = FullLibrary();
        ASSERT_TRUE(StoreGlyph(cells, n, library)) << n;
        const FontLibrary before = FullLibrary();
        for (qsizetype i = 0; i < library.size(); ++i) {
            const bool inGlyph = i >= 48 * n && i < 48 * n + 48;
            ASSERT_EQ(library.byteAt(i), inGlyph ? 0xFF : before.byteAt(i)) << n << " @" << i;
        }
    }
    // Glyph 370's 48 bytes end at 17807, the last byte of a full library.
    EXPECT_EQ(ReadGlyphNumber(QStringLiteral("370"), FullLibrary()).number, 370);
}

TEST(GlyphGrid, ShowingStopsAtTheImagesEnd) {
    const FontLibrary library(QByteArray(48 * 2 + 5, '\xFF'));
    GlyphCells cells{};
    ShowGlyph(library, 2, cells);
    // Five bytes are there: rows 0 and 1, and the left half of row 2.
    EXPECT_TRUE(cells[16 * 2 + 7]);
    EXPECT_FALSE(cells[16 * 2 + 8]);
    EXPECT_FALSE(cells[16 * 3]);
}

TEST(GlyphNumbers, PlusAndMinusBounds) {
    const FontLibrary library = FullLibrary();
    EXPECT_EQ(NextGlyph(60, library), 61);
    EXPECT_EQ(NextGlyph(225, library), 226);
    EXPECT_EQ(NextGlyph(226, library), 226);  // the last 16 x 24 glyph
    EXPECT_EQ(PreviousGlyph(1), 0);
    EXPECT_EQ(PreviousGlyph(0), 0);
    const FontLibrary small(QByteArray(48 * 10, '\0'));
    EXPECT_EQ(NextGlyph(9, small), 9);
}

TEST(GlyphNumbers, TextRefusals) {
    const FontLibrary library = FullLibrary();
    EXPECT_EQ(ReadGlyphNumber(QStringLiteral("60"), library).number, 60);
    EXPECT_EQ(ReadGlyphNumber(QStringLiteral("abc"), library).refusal,
              QStringLiteral("字符编号应为数字"));
    EXPECT_EQ(ReadGlyphNumber(QStringLiteral("-1"), library).refusal,
              QStringLiteral("字符编号应为数字"));
    EXPECT_EQ(ReadGlyphNumber(QStringLiteral("371"), library).refusal,
              QStringLiteral("字符编号超出字库范围"));
    EXPECT_EQ(ReadGlyphNumber(QStringLiteral("60"), FontLibrary()).refusal,
              QStringLiteral("请先打开字库"));
    EXPECT_EQ(ReadGlyphCode(QStringLiteral("300")).number, 300);
    EXPECT_FALSE(ReadGlyphCode(QStringLiteral("65536")).number.has_value());
}

TEST(GlyphNumbers, FirstShownCodeNeedsNoLibrary) {
    // "发送字符": 50 codes from g, each in two bytes; no library is asked.
    struct Case {
        const char* text;
        std::optional<int> number;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"300", 300, ""},
        {"0", 0, ""},
        {" 371 ", 371, ""},
        {"65486", 65486, ""},
        {"65487", std::nullopt, "字符编号超出字库范围"},
        {"70000", std::nullopt, "字符编号超出字库范围"},
        {"-1", std::nullopt, "字符编号应为数字"},
        {"三百", std::nullopt, "字符编号应为数字"},
        {"", std::nullopt, "字符编号应为数字"},
    };
    for (const Case& c : cases) {
        const GlyphNumber read = ReadFirstShownCode(QString::fromUtf8(c.text));
        EXPECT_EQ(read.number, c.number) << c.text;
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.refusal)) << c.text;
    }
}

TEST(GlyphGrid, PreviewSpillsWideGlyphsAndTestPattern) {
    QImage wide(24, 24, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.setPixel(20, 0, qRgb(0, 0, 0));   // row 0, column 20 -> cell 20 (row 1, column 4)
    wide.setPixel(23, 23, qRgb(0, 0, 0));  // beyond cell 383: dropped
    GlyphCells cells = PreviewCells(wide);
    // Row 1 is written after row 0 and clears what row 0 spilled there.
    EXPECT_FALSE(cells[20]);
    QImage narrow(16, 24, QImage::Format_RGB32);
    narrow.fill(Qt::white);
    narrow.setPixel(4, 1, qRgb(0, 0, 0));
    cells = PreviewCells(narrow);
    EXPECT_TRUE(cells[20]);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), true), 1);
    ShowTestPattern(cells);
    const std::array<bool, 8> pattern = {true, true, false, false, true, true, false, false};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cells[i], pattern[i]) << i;
    }
    EXPECT_TRUE(cells[20]);
}

}  // namespace
}  // namespace zimu
