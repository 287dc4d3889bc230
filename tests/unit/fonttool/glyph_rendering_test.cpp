// The rendering rules per code, the decorations, the ink test and the packing.
#include <gtest/gtest.h>

#include <QStringList>

#include "fonttool/glyph_rendering.h"
#include "graphics/font_families.h"

namespace zimu {
namespace {

bool Inked(const QImage& glyph, int x, int y) {
    return glyph.pixel(x, y) == qRgb(0, 0, 0);
}

TEST(RenderingRules, SizesStartsAndFontsByCode) {
    struct Case {
        int index;
        int size, x, y;
        const char* family;
        bool bold;
        int width;
    };
    const QString chosen = QStringLiteral("宋体");
    const std::vector<Case> cases = {
        {0, 22, 1, -3, "Arial", false, 16},        {39, 22, 6, -3, "Arial", false, 16},
        {42, 22, 0, -3, "Arial", false, 16},       {68, 20, 0, -3, "Arial", false, 16},
        {78, 18, 0, -3, "Arial", false, 16},       {83, 22, -1, -3, "Arial", false, 16},
        {84, 18, -1, 0, "黑体", false, 16},        {109, 22, 2, 0, "黑体", false, 16},
        {112, 18, -1, 0, "黑体", false, 16},       {113, 18, 1, 0, "黑体", false, 16},
        {121, 16, 1, 0, "黑体", false, 16},        {129, 18, -1, 0, "黑体", false, 16},
        {131, 16, 1, 0, "汉仪旗黑-55S", true, 16}, {227, 24, 1, 0, "宋体", true, 24},
    };
    for (const Case& c : cases) {
        const GlyphRules rules = RulesForGlyph(c.index, chosen, true);
        EXPECT_EQ(rules.pixelSize, c.size) << c.index;
        EXPECT_EQ(rules.x, c.x) << c.index;
        EXPECT_EQ(rules.y, c.y) << c.index;
        EXPECT_EQ(rules.family, QString::fromUtf8(c.family)) << c.index;
        EXPECT_EQ(rules.bold, c.bold) << c.index;
        EXPECT_EQ(rules.width, c.width) << c.index;
    }
    // The large glyphs in "汉仪旗黑-55S" are drawn at 30 pixels, 3 rows up.
    const GlyphRules large = RulesForGlyph(300, QStringLiteral("汉仪旗黑-55S"), false);
    EXPECT_EQ(large.pixelSize, 30);
    EXPECT_EQ(large.y, -3);
}

TEST(RenderGlyph, DecimalPointAndColonOnTheFive) {
    const QString chosen = QStringLiteral("宋体");
    const QImage plain = RenderGlyph(5, u'5', chosen, false);
    const QImage point = RenderGlyph(15, u'5', chosen, false);
    const QImage colon = RenderGlyph(25, u'5', chosen, false);
    ASSERT_EQ(point.size(), QSize(16, 24));
    for (int r = 13; r <= 15; ++r) {
        EXPECT_TRUE(Inked(point, 13, r)) << r;
        EXPECT_TRUE(Inked(point, 14, r)) << r;
    }
    for (int r : {3, 4, 5, 10, 11, 12}) {
        EXPECT_TRUE(Inked(colon, 14, r)) << r;
        EXPECT_TRUE(Inked(colon, 15, r)) << r;
    }
    EXPECT_FALSE(Inked(plain, 15, 4));
    // Away from the marks the decorated glyphs are the plain digit.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 11; ++x) {
            ASSERT_EQ(point.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(colon.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
        }
    }
    // The digit itself is drawn.
    EXPECT_NE(PackGlyph(plain), QByteArray(48, '\0'));
}

TEST(RenderGlyph, LargeGlyphIsCutToTwentyFourSquare) {
    const QImage glyph = RenderGlyph(227, u'温', QStringLiteral("汉仪旗黑-55S"), true);
    EXPECT_EQ(glyph.size(), QSize(24, 24));
    EXPECT_EQ(PackGlyph(glyph).size(), 72);
    EXPECT_NE(PackGlyph(glyph), QByteArray(72, '\0'));
}

TEST(PackGlyph, InkBelowD96000) {
    QImage glyph(16, 1, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    glyph.setPixel(0, 0, qRgb(0xFF, 0x5F, 0xD9));  // 0xD95FFF: ink
    glyph.setPixel(1, 0, qRgb(0x00, 0x60, 0xD9));  // 0xD96000: not ink
    glyph.setPixel(2, 0, qRgb(0xFF, 0xFF, 0xD8));  // blue below D9: ink
    glyph.setPixel(15, 0, qRgb(0, 0, 0));
    EXPECT_EQ(PackGlyph(glyph), QByteArray::fromHex("A001"));
}

TEST(FontList, ThreePasses) {
    const QStringList families = {QStringLiteral("Arial"), QStringLiteral("@宋体"),
                                  QStringLiteral("黑体"),  QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("宋体"),  QStringLiteral("@Arial")};
    EXPECT_EQ(OrderFontFamilies(families),
              (QStringList{QStringLiteral("黑体"), QStringLiteral("宋体"), QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans"), QStringLiteral("@宋体"),
                           QStringLiteral("@Arial")}));
}

}  // namespace
}  // namespace zimu
