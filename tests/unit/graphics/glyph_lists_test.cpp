/*
 * Checks the fixed entry lists offered by the glyph controls and the filters that order and merge
 * font family names. The list tests pin each list's size and its edge entries, so an index chosen
 * in a list maps directly to a value. The family tests feed hand-made name lists, except the last
 * one, which reads the fonts installed on the machine running the tests.
 */
#include <gtest/gtest.h>

#include "graphics/font_families.h"
#include "graphics/glyph_lists.h"

namespace zimu {
namespace {

TEST(GlyphListsTest, LineSpacingIsTheIndexInDots) {
    const QStringList entries = LineSpacingEntries();
    ASSERT_EQ(entries.size(), 17);
    EXPECT_EQ(entries.front(), QStringLiteral("0"));
    EXPECT_EQ(entries.back(), QStringLiteral("16"));
    EXPECT_EQ(entries.at(5), QStringLiteral("5"));
}

TEST(GlyphListsTest, VerticalAdjustRunsFrom60UpTo60Down) {
    const QStringList entries = VerticalAdjustEntries();
    ASSERT_EQ(entries.size(), 121);
    EXPECT_EQ(entries.at(0), QStringLiteral("上移60"));
    EXPECT_EQ(entries.at(59), QStringLiteral("上移1"));
    EXPECT_EQ(entries.at(60), QStringLiteral("原形"));
    EXPECT_EQ(entries.at(61), QStringLiteral("下移1"));
    EXPECT_EQ(entries.at(120), QStringLiteral("下移60"));
    // VerticalShiftFromIndex gives the index minus 60 at every point checked, so entry 60 means no
    // shift.
    EXPECT_EQ(VerticalShiftFromIndex(0), -60);
    EXPECT_EQ(VerticalShiftFromIndex(59), -1);
    EXPECT_EQ(VerticalShiftFromIndex(60), 0);
    EXPECT_EQ(VerticalShiftFromIndex(61), 1);
    EXPECT_EQ(VerticalShiftFromIndex(120), 60);
}

TEST(GlyphListsTest, HeightIncrease) {
    const QStringList entries = HeightIncreaseEntries();
    // 61 entries: entry 0 means no increase, and entries 1 to 60 read +1 to +60 at the matching
    // index.
    ASSERT_EQ(entries.size(), 61);
    EXPECT_EQ(entries.at(0), QStringLiteral("原形"));
    EXPECT_EQ(entries.at(1), QStringLiteral("+1"));
    EXPECT_EQ(entries.at(60), QStringLiteral("+60"));
}

TEST(FontFamiliesTest, NonLatinNamesFirstThenLatinThenAtVariants) {
    const QStringList system{"Arial", "黑体", "@黑体", "宋体", "Liberation Sans", "@SimSun", "~x"};
    // Names starting with a non-Latin character come first and names starting with '@' come last,
    // each group keeping its input order; '~x' lands in the middle group with the Latin names.
    EXPECT_EQ(OrderFontFamilies(system),
              (QStringList{"黑体", "宋体", "Arial", "Liberation Sans", "~x", "@黑体", "@SimSun"}));
}

TEST(FontFamiliesTest, FoundryVariantsBecomeOnePlainFamily) {
    const QStringList system{"C059 [UKWN]", "黑体",        "C059 [urw]", "Nimbus Sans [URW ]",
                             "DejaVu Sans", "Nimbus Sans", "C059"};
    // A trailing bracketed tag is dropped whatever its case or inner spacing, and each plain name
    // is kept once, at its first appearance, so C059 leads because 'C059 [UKWN]' comes first.
    EXPECT_EQ(PlainFontFamilies(system),
              (QStringList{"C059", "黑体", "Nimbus Sans", "DejaVu Sans"}));
}

TEST(FontFamiliesTest, InstalledFontsIncludeTheProjectFonts) {
    const QStringList families = SystemFontFamilies();
    // Passes only where the project fonts are installed; every returned name must already be
    // without a bracketed tag and listed once.
    EXPECT_TRUE(families.contains(QStringLiteral("WenQuanYi Zen Hei")));
    EXPECT_TRUE(families.contains(QStringLiteral("Liberation Sans")));
    for (const QString& family : families) {
        EXPECT_FALSE(family.endsWith(u']')) << family.toStdString();
        EXPECT_EQ(families.count(family), 1) << family.toStdString();
    }
}

}  // namespace
}  // namespace zimu
