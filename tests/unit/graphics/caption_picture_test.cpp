/*
 * These tests check how RenderCaption draws caption text into a DrawingSurface and which
 * CaptionPicture it reports. Each line gets a band of dotSize rows, with lineSpacing rows between
 * bands, and the width is rounded up to a multiple of eight columns. Shifting, stretching, bold
 * and vertical writing act on the ink inside that frame. Past a limit the caption is refused with
 * a message and the surface keeps its earlier content. CaptionPictureSize must predict the same
 * size without drawing, and PackDots must find exactly as many ink dots as the surface has black
 * pixels.
 */
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "graphics/caption_picture.h"
#include "graphics/pack_dots.h"
#include "graphics/text_lines.h"
#include "picture_helpers.h"

namespace zimu {
namespace {

using test::FirstInkRow;
using test::InkPixels;
using test::LastInkRow;

GlyphSettings ZenHei(int dotSize = 32) {
    GlyphSettings settings;
    settings.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    settings.dotSize = dotSize;
    settings.lineSpacing = 5;
    settings.bold = true;
    return settings;
}

// Render fails the current test on a refusal and prints its message, but still returns the picture
// so the test's other checks run.
CaptionPicture Render(DrawingSurface& surface, const GlyphSettings& settings, const QString& text) {
    const CaptionPicture picture = RenderCaption(surface, settings, text);
    EXPECT_FALSE(picture.refusal.has_value()) << picture.refusal.value_or(QString()).toStdString();
    return picture;
}

TEST(CaptionPictureTest, OneLineIsOneBandOfDotSizeRows) {
    DrawingSurface surface;
    const CaptionPicture picture = Render(surface, ZenHei(), QStringLiteral("你好"));
    // Two full-width characters of 32 dots: 64 columns (a bold glyph may need one more byte).
    EXPECT_GE(picture.size.width(), 64);
    EXPECT_LE(picture.size.width(), 72);
    EXPECT_EQ(picture.size.width() % 8, 0);
    EXPECT_EQ(picture.size.height(), 32);
    EXPECT_EQ(surface.pixelWidth(), picture.size.width());
    EXPECT_EQ(surface.height(), 32);
    // Ink in each character's half; only black and white on the surface.
    EXPECT_GT(InkPixels(surface.image(), QRect(0, 0, 32, 32)), 50);
    EXPECT_GT(InkPixels(surface.image(), QRect(32, 0, 32, 32)), 50);
    // The alpha byte is masked off, so only pure black or pure white pass.
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.pixelWidth(); ++x) {
            const QRgb pixel = surface.image().pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << x << "," << y;
        }
    }
}

TEST(CaptionPictureTest, LineSpacingSeparatesTheBands) {
    DrawingSurface surface;
    GlyphSettings settings = ZenHei();
    settings.lineSpacing = 9;
    const CaptionPicture picture = Render(surface, settings, QStringLiteral("你好\r\n世界"));
    EXPECT_EQ(picture.size.height(), 32 + 9 + 32);
    // Rows 32-40 are the gap and must be blank; the second band starts at row 41 = 32 + 9.
    EXPECT_EQ(InkPixels(surface.image(), QRect(0, 32, surface.pixelWidth(), 9)), 0);
    EXPECT_GT(InkPixels(surface.image(), QRect(0, 0, surface.pixelWidth(), 32)), 100);
    EXPECT_GT(InkPixels(surface.image(), QRect(0, 41, surface.pixelWidth(), 32)), 100);
}

TEST(CaptionPictureTest, WidthFollowsTheWidestLineRoundedUpToEightColumns) {
    DrawingSurface surface;
    GlyphSettings settings = ZenHei(20);
    settings.fontFamily = QStringLiteral("Liberation Sans");
    const QString text = QStringLiteral("i\r\nWWWWW");
    const CaptionPicture picture = Render(surface, settings, text);
    const int widest = QFontMetrics(SurfaceFont(settings.fontFamily, 20, true))
                           .horizontalAdvance(QStringLiteral("WWWWW"));
    EXPECT_EQ(picture.size.width() % 8, 0);
    EXPECT_GE(picture.size.width(), widest);
    // The upper bound allows up to 7 columns of rounding plus a little slack beyond the measured
    // advance.
    EXPECT_LT(picture.size.width(), widest + 8 + 4);
    EXPECT_EQ(CaptionPictureSize(settings, text), picture.size);
}

TEST(CaptionPictureTest, VerticalShiftMovesTheTextByThatManyDots) {
    GlyphSettings settings = ZenHei(40);
    settings.fontFamily = QStringLiteral("Liberation Sans");
    DrawingSurface asDrawn;
    Render(asDrawn, settings, QStringLiteral("H"));
    const int top = FirstInkRow(asDrawn.image());
    const int bottom = LastInkRow(asDrawn.image());
    // A capital sits inside its band with room above and below.
    ASSERT_GE(top, 2);
    ASSERT_LE(bottom, 37);

    settings.verticalShift = 2;  // "下移2"
    DrawingSurface down;
    Render(down, settings, QStringLiteral("H"));
    EXPECT_EQ(down.height(), 40);
    EXPECT_EQ(FirstInkRow(down.image()), top + 2);
    EXPECT_EQ(LastInkRow(down.image()), bottom + 2);

    settings.verticalShift = -2;  // "上移2"
    DrawingSurface up;
    Render(up, settings, QStringLiteral("H"));
    EXPECT_EQ(FirstInkRow(up.image()), top - 2);
    EXPECT_EQ(LastInkRow(up.image()), bottom - 2);

    // Moved beyond the band, the text is cut off at the surface's edge.
    settings.verticalShift = -(bottom + 1);
    DrawingSurface gone;
    Render(gone, settings, QStringLiteral("H"));
    EXPECT_EQ(InkPixels(gone.image()), 0);
}

TEST(CaptionPictureTest, IdeographsFillTheirBand) {
    DrawingSurface surface;
    Render(surface, ZenHei(40), QStringLiteral("中国"));
    // Tall ideographs span nearly the whole band of 40 rows.
    EXPECT_LE(FirstInkRow(surface.image()), 3);
    EXPECT_GE(LastInkRow(surface.image()), 34);
}

TEST(CaptionPictureTest, HeightIncreaseStretchesTheGlyphs) {
    GlyphSettings settings = ZenHei(32);
    DrawingSurface asDrawn;
    Render(asDrawn, settings, QStringLiteral("中"));
    // A heightIncrease of 16 on a 32-dot band gives 48 rows, a factor of 48 / 32 = 1.5. For
    // example, 28 drawn rows should become about 42, within 2.
    const int drawnHeight = LastInkRow(asDrawn.image()) - FirstInkRow(asDrawn.image()) + 1;

    settings.heightIncrease = 16;  // "+16"
    DrawingSurface taller;
    const CaptionPicture picture = Render(taller, settings, QStringLiteral("中"));
    EXPECT_EQ(picture.size.height(), 48);
    EXPECT_EQ(picture.size.width(), asDrawn.pixelWidth());
    const int stretchedHeight = LastInkRow(taller.image()) - FirstInkRow(taller.image()) + 1;
    // 1.5 times as tall, give or take a row of rounding.
    EXPECT_NEAR(stretchedHeight, drawnHeight * 48 / 32, 2);
}

TEST(CaptionPictureTest, BoldPutsMoreInkThanRegular) {
    GlyphSettings settings = ZenHei(32);
    DrawingSurface bold;
    Render(bold, settings, QStringLiteral("字幕机"));
    settings.bold = false;
    DrawingSurface regular;
    Render(regular, settings, QStringLiteral("字幕机"));
    EXPECT_GT(InkPixels(bold.image()), InkPixels(regular.image()));
}

TEST(CaptionPictureTest, VerticalWritingPutsEachCharacterInItsCell) {
    GlyphSettings settings = ZenHei(32);
    settings.verticalWriting = true;
    settings.lineSpacing = 0;
    DrawingSurface surface;
    // Rows "世你" and "界好": two columns of two characters, right column first line.
    const CaptionPicture picture = Render(surface, settings, QStringLiteral("你好\r\n世界"));
    EXPECT_EQ(picture.size, QSize(64, 64));
    for (const QRect& cell :
         {QRect(0, 0, 32, 32), QRect(32, 0, 32, 32), QRect(0, 32, 32, 32), QRect(32, 32, 32, 32)}) {
        EXPECT_GT(InkPixels(surface.image(), cell), 40);
    }
    // A short line leaves its padded cell empty.
    DrawingSurface shortLine;
    // With one character on the second line, the left column holds only '世'. Its lower cell at (0,
    // 32) stays blank while the first line still fills the right column.
    Render(shortLine, settings, QStringLiteral("你好\r\n世"));
    EXPECT_EQ(shortLine.pixelWidth(), 64);
    EXPECT_EQ(InkPixels(shortLine.image(), QRect(0, 32, 32, 32)), 0);
    EXPECT_GT(InkPixels(shortLine.image(), QRect(32, 32, 32, 32)), 40);
}

TEST(CaptionPictureTest, EmptyCaptionIsOneBlankBand) {
    DrawingSurface surface;
    const CaptionPicture picture = Render(surface, ZenHei(24), QString());
    // An empty caption still takes one band of 24 rows and the smallest width of one byte, 8
    // columns.
    EXPECT_EQ(picture.size, QSize(8, 24));
    EXPECT_EQ(InkPixels(surface.image()), 0);
}

TEST(CaptionPictureTest, BeyondTheCharacterLimitsNothingIsDrawn) {
    // The surface is filled beforehand, 16 x 4 with column 0 inked (4 pixels), so the later checks
    // show that a refused caption leaves it as it was.
    DrawingSurface surface = test::SurfaceWith(16, 4, [](int x, int) { return x == 0; });
    // 30 characters of 32 dots: 960 columns.
    const CaptionPicture wide = RenderCaption(surface, ZenHei(32), QString(30, QChar(u'中')));
    EXPECT_EQ(wide.refusal, QStringLiteral("单行字符转换成图片后宽度太大，不能大于896像素"));
    EXPECT_GE(wide.size.width(), 960);
    // Nine lines of 64 dots and 5 between them: 616 rows.
    const CaptionPicture tall = RenderCaption(
        surface, ZenHei(64), QStringLiteral("中中中中中\n一\n二\n三\n四\n五\n六\n七\n八"));
    EXPECT_EQ(tall.refusal, QStringLiteral("字符转换成图片后图片的高度不能大于560线"));
    EXPECT_EQ(surface.pixelWidth(), 16);
    EXPECT_EQ(InkPixels(surface.image()), 4);

    // So wide that one measure of it would wrap around: still refused, never small.
    const CaptionPicture huge = RenderCaption(surface, ZenHei(512), QString(100000, QChar(u'中')));
    EXPECT_EQ(huge.refusal, QStringLiteral("单行字符转换成图片后宽度太大，不能大于896像素"));
    EXPECT_GE(huge.size.width(), 896);

    GlyphSettings none = ZenHei();
    // A dot size of zero is refused with its own message.
    none.dotSize = 0;
    EXPECT_EQ(RenderCaption(surface, none, QStringLiteral("中")).refusal,
              QStringLiteral("超过极限值"));
}

TEST(CaptionPictureTest, PacksForTheCharacterDownloadWithoutRounding) {
    DrawingSurface surface;
    const CaptionPicture picture = Render(surface, ZenHei(24), QStringLiteral("欢迎"));
    // WidthRounding::None keeps the picture's own width, already a multiple of 8, so each of the
    // 24 rows takes width / 8 bytes. The ink count matching the black pixels shows that the
    // character threshold agrees with the drawing.
    const DotMatrix dots = PackDots(surface, CharacterInkThreshold(), WidthRounding::None);
    EXPECT_EQ(dots.columns, picture.size.width());
    EXPECT_EQ(dots.rows, 24);
    EXPECT_EQ(dots.data.size(), picture.size.width() / 8 * 24);
    int inkDots = 0;
    for (int y = 0; y < dots.rows; ++y) {
        for (int x = 0; x < dots.columns; ++x) {
            inkDots += dots.dotAt(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(inkDots, InkPixels(surface.image()));
}

}  // namespace
}  // namespace zimu
