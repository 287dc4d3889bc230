// The rendering rules per code, the decorations, the ink test and the packing.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "fonttool/character_set.h"
#include "fonttool/font_fallback.h"
#include "fonttool/font_generation.h"
#include "fonttool/font_library.h"
#include "fonttool/glyph_rendering.h"
#include "graphics/font_families.h"
#include "graphics/ink_threshold.h"

namespace zimu {
namespace {

// Only pure black counts as ink here; any other colour, grey included, reads as blank.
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
    // Codes fall into ranges, each with a fixed family, size and start. For example, code 39 is
    // drawn at 22 pixels from 6 columns right and 3 rows up, while 84 drops to 18 pixels with no
    // vertical shift. Every case asks with bold set, so a false bold shows the rule turns it off.
    // Only code 227 takes the chosen family, in a 24-wide cell.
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

// Code 5 draws the plain digit, 15 adds a point and 25 a colon, so the three images may differ
// only at the marks.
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
    // Column 15 of row 4 is blank in the plain five, so the colon's ink there comes from the
    // decoration alone.
    EXPECT_FALSE(Inked(plain, 15, 4));
    // Away from the marks the decorated glyphs are the plain digit.
    for (int y = 0; y < 24; ++y) {
        // The comparison stops at column 10 because the point may also whiten columns 11 and 12
        // where the digit's ink reaches them, as DrawnAlone shows.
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

// Glyph n drawn the plain way the device maker's tool draws it: on a surface of its
// own, s x s, then cut or extended to width x 24 with white, then the marks.
QImage DrawnAlone(int n, QChar character, const QString& chosen, bool bold) {
    const GlyphRules rules = RulesForGlyph(n, chosen, bold);
    // Drawing at (x, y + ascent) puts the baseline ascent rows below the start. A negative y
    // raises the glyph and a negative x shifts it left, and whatever falls off the square is cut.
    QImage surface(rules.pixelSize, rules.pixelSize, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QFont font(InstalledFamilyFor(rules.family));
    font.setPixelSize(rules.pixelSize);
    font.setBold(rules.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    {
        QPainter painter(&surface);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(rules.x, rules.y + QFontMetrics(font).ascent()),
                         QString(character));
    }
    // Copying the square at (0, 0) onto a white width x 24 canvas cuts a larger square and leaves
    // white past a smaller one. A 30-pixel square in a 16-wide cell keeps columns 0-15 of rows
    // 0-23.
    QImage glyph(rules.width, 24, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    {
        QPainter painter(&glyph);
        painter.drawImage(QPoint(0, 0), surface);
    }
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // For a digit in codes 10-19, each of rows 13-15 inks column 12. It then whitens 11 and 12
    // when the colour number of the digit's dot at 11 is below 0xD90000, leaving a gap before the
    // point at columns 13-14.
    if (n >= 10 && n <= 19 && character.isDigit()) {
        for (int r = 13; r <= 15; ++r) {
            glyph.setPixel(12, r, black);
            if (ColourNumber(glyph.pixel(11, r)) < 0xD90000) {
                glyph.setPixel(11, r, white);
                glyph.setPixel(12, r, white);
            }
            glyph.setPixel(13, r, black);
            glyph.setPixel(14, r, black);
        }
    }
    // The colon has no digit test: any code 20-29 gets it over whatever was drawn.
    if (n >= 20 && n <= 29) {
        for (int r : {3, 4, 5, 10, 11, 12}) {
            glyph.setPixel(14, r, black);
            glyph.setPixel(15, r, black);
        }
    }
    return glyph;
}

TEST(GlyphDrawer, EveryGlyphAsIfDrawnOnItsOwnSurface) {
    // Generation draws all glyphs on one surface; the bytes must be those of drawing
    // each alone. Fonts: the device's (its stand-in at 30 pixels), the stand-in by name
    // (24), a serif, a missing name, each plain and bold.
    const QString text = DefaultCharacterText();
    for (const char* family : {"汉仪旗黑-55S", "WenQuanYi Zen Hei", "DejaVu Serif", "宋体"}) {
        for (const bool bold : {false, true}) {
            const QString chosen = QString::fromUtf8(family);
            // The expected library starts zeroed at the size for this many glyphs, and each
            // glyph's bytes go at its offset. So every byte between glyphs must also be zero in
            // the generated library.
            QByteArray expected(LibrarySizeFor(static_cast<int>(text.size())), '\0');
            for (int n = 0; n < text.size(); ++n) {
                const QImage alone = DrawnAlone(n, text.at(n), chosen, bold);
                ASSERT_EQ(RenderGlyph(n, text.at(n), chosen, bold), alone)
                    << family << " " << bold << " " << n;
                const QByteArray packed = PackGlyph(alone);
                expected.replace(GlyphOffset(n), packed.size(), packed);
            }
            EXPECT_EQ(GenerateFontLibrary(text, chosen, bold).library.bytes(), expected)
                << family << " " << bold;
        }
    }
}

TEST(GlyphDrawer, WhatAnEarlierGlyphLeftDoesNotShow) {
    // A large glyph spills beyond the 16 x 24 dots a small one keeps; drawn after it on
    // the same surface, the small one must not show any of it.
    const QString chosen = QStringLiteral("汉仪旗黑-55S");
    GlyphDrawer drawer;
    // Small codes 15 and 25 follow the large 300 and 227, so each small glyph is drawn where a
    // bigger one spilled. Code 82 draws a space, which must come out blank.
    for (const auto& [n, character] : std::vector<std::pair<int, QChar>>{
             {300, u'量'}, {15, u'5'}, {322, u'右'}, {82, u' '}, {227, u'温'}, {25, u'5'}}) {
        drawer.draw(n, character, chosen, true);
        ASSERT_EQ(drawer.glyph(), DrawnAlone(n, character, chosen, true)) << n;
        // Prefilling with 0x55 makes any byte that pack() leaves unwritten show up as a mismatch
        // instead of passing as zero.
        QByteArray packed(GlyphByteCount(n), '\x55');
        drawer.pack(packed.data());
        EXPECT_EQ(packed, PackGlyph(DrawnAlone(n, character, chosen, true))) << n;
    }
}

// The colour number puts blue in its top byte, then green, then red. With the leftmost dot in each
// byte's top bit, dots 0 and 2 give 0xA0 and dot 15 gives 0x01. Dot 1, exactly 0xD96000, stays
// blank.
TEST(PackGlyph, InkBelowD96000) {
    QImage glyph(16, 1, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    glyph.setPixel(0, 0, qRgb(0xFF, 0x5F, 0xD9));  // 0xD95FFF: ink
    glyph.setPixel(1, 0, qRgb(0x00, 0x60, 0xD9));  // 0xD96000: not ink
    glyph.setPixel(2, 0, qRgb(0xFF, 0xFF, 0xD8));  // blue below D9: ink
    glyph.setPixel(15, 0, qRgb(0, 0, 0));
    EXPECT_EQ(PackGlyph(glyph), QByteArray::fromHex("A001"));
}

// The families are taken in three passes, each keeping input order: the Chinese-named families,
// then the other plain names, then every name starting with '@'.
TEST(FontList, ThreePasses) {
    const QStringList families = {QStringLiteral("Arial"), QStringLiteral("@宋体"),
                                  QStringLiteral("黑体"),  QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("宋体"),  QStringLiteral("@Arial")};
    EXPECT_EQ(OrderFontFamilies(families),
              (QStringList{QStringLiteral("黑体"), QStringLiteral("宋体"), QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans"), QStringLiteral("@宋体"),
                           QStringLiteral("@Arial")}));
}

// The device's family wins wherever it is listed. Failing that, the other family is matched
// ignoring case and returned as listed. A longer name that merely starts with it does not count,
// so the first entry is taken, and an empty list gives an empty name.
TEST(FontList, DefaultIsTheDevicesFamilyThenItsStandInThenTheFirst) {
    struct Case {
        QStringList listed;
        QString expected;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("C059"), QStringLiteral("WenQuanYi Zen Hei"),
          QStringLiteral("汉仪旗黑-55S")},
         QStringLiteral("汉仪旗黑-55S")},
        {{QStringLiteral("C059"), QStringLiteral("wenquanyi zen hei")},
         QStringLiteral("wenquanyi zen hei")},
        {{QStringLiteral("C059"), QStringLiteral("WenQuanYi Zen Hei Mono")},
         QStringLiteral("C059")},
        {{QStringLiteral("宋体"), QStringLiteral("Arial")}, QStringLiteral("宋体")},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultFontFamily(c.listed), c.expected) << c.listed.join(u',').toStdString();
    }
}

}  // namespace
}  // namespace zimu
