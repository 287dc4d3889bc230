/*
 * Exercises the step that turns a picture file or a line of characters into packed dots for
 * download, along with the refusal that can stop it. PreparePicture reads the picture into a
 * DrawingSurface under a PictureFit (height limit and gray adjust). It returns the outcome, the
 * size line shown to the operator, an optional refusal and the packed dots. PrepareCharacters does
 * the same for text under GlyphSettings, and ReadPictureFit checks the two typed fit fields alone.
 * Refusals carry text, title and icon, so the tests can tell a plain box from an error box.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/download_preparation.h"
#include "picture_helpers.h"

namespace zimu {
namespace {

using test::WritePicture;

TEST(PreparePictureTest, FittedSizeLineAndPackedDots) {
    QTemporaryDir dir;
    const QString path = WritePicture(dir.path(), QStringLiteral("p.png"), 800, 600,
                                      [](int x, int) { return x < 8; });
    DrawingSurface surface;
    // 800×600 scaled to the 550-row limit is 733.333 columns wide; the size line shows 733, and
    // packing rounds the columns up to 736, a multiple of 16.
    const PreparedPicture prepared = PreparePicture(surface, path, PictureFit{550, 0});
    EXPECT_EQ(prepared.outcome, FitOutcome::Fitted);
    EXPECT_FALSE(prepared.refusal.has_value());
    EXPECT_EQ(prepared.sizeLine, QStringLiteral("图片宽度：733  图片高度：550"));
    EXPECT_EQ(prepared.dots.columns, 736);
    EXPECT_EQ(prepared.dots.rows, 550);
    // The packed data is 736 / 8 × 550 = 50600 bytes, and withCheck appends one more byte.
    EXPECT_EQ(prepared.dots.withCheck().size(), 50601);
    // The written picture inks only columns 0 to 7, so column 0 is set and column 100 is not.
    EXPECT_TRUE(prepared.dots.dotAt(0, 0));
    EXPECT_FALSE(prepared.dots.dotAt(100, 0));
}

TEST(PreparePictureTest, GrayAdjustMovesTheThreshold) {
    QTemporaryDir dir;
    QImage picture(16, 1, QImage::Format_RGB32);
    picture.fill(qRgb(0, 96, 217));  // exactly the threshold of "50"
    const QString path = dir.filePath(QStringLiteral("blue.png"));
    ASSERT_TRUE(picture.save(path));
    DrawingSurface surface;
    // At gray adjust 50 a pixel exactly at the threshold is not ink; at 51 it is. Sixteen columns
    // pack into two bytes, followed by the appended byte.
    EXPECT_EQ(PreparePicture(surface, path, PictureFit{550, 50}).dots.withCheck(),
              QByteArray::fromHex("000000"));
    EXPECT_EQ(PreparePicture(surface, path, PictureFit{550, 51}).dots.withCheck(),
              QByteArray::fromHex("FFFF00"));
}

TEST(PreparePictureTest, TooWideShowsTheSizeLineAndThePlainLimitMessage) {
    QTemporaryDir dir;
    const QString path = WritePicture(dir.path(), QStringLiteral("wide.png"), 900, 500);
    DrawingSurface surface;
    // 500 rows are under the 550 limit, so nothing shrinks and the 900 columns exceed the 864
    // limit. The size line is still filled in, but no dots are packed.
    const PreparedPicture prepared = PreparePicture(surface, path, PictureFit{550, 50});
    EXPECT_EQ(prepared.sizeLine, QStringLiteral("图片宽度：900  图片高度：500"));
    ASSERT_TRUE(prepared.refusal.has_value());
    EXPECT_EQ(prepared.refusal->text, QStringLiteral("图片的宽度不能大于864像素"));
    // An empty title and no icon mark a plain message box, unlike the error boxes of the field and
    // file checks.
    EXPECT_EQ(prepared.refusal->title, QString());
    EXPECT_EQ(prepared.refusal->icon, Operator::Icon::None);
    EXPECT_TRUE(prepared.dots.data.isEmpty());
}

TEST(PreparePictureTest, FitFieldsAreReadBeforeAnyFileIsTouched) {
    struct Case {
        QString heightLimit;
        QString grayAdjust;
        QString text;
    };
    // An empty height is not a number and 0 is under its limit; the gray adjust must parse and lie
    // within -650 to 650.
    const Case cases[] = {
        {"", "50", "输入应为数字"},
        {"0", "50", "超过极限值"},
        {"550", "abc", "输入应为-650～650之间的十进制数字"},
        {"550", "700", "数值应在-650～650之间"},
    };
    for (const Case& c : cases) {
        // ReadPictureFit takes only the two typed strings, so a bad field refuses preparation with
        // no path involved; each case yields no values and an error-titled refusal.
        const FieldsRead<PictureFit> fit = ReadPictureFit(c.heightLimit, c.grayAdjust);
        EXPECT_FALSE(fit.values) << c.text.toStdString();
        ASSERT_TRUE(fit.refusal.has_value()) << c.text.toStdString();
        EXPECT_EQ(fit.refusal->text, c.text);
        EXPECT_EQ(fit.refusal->title, QStringLiteral("错误"));
    }
}

// A file that cannot be read, and one too large to decode (named with its size, read
// from its header), stop the download before anything is packed.
TEST(PreparePictureTest, UnreadableAndTooLargeFilesStopBeforePacking) {
    QTemporaryDir dir;
    struct Case {
        QString path;
        QString text;
    };
    const Case cases[] = {
        {test::FixturePath("truncated-scan.jpg"), QStringLiteral("图片文件无法读取！")},
        {test::FixturePath("empty.png"), QStringLiteral("图片文件无法读取！")},
        {dir.filePath("absent.png"), QStringLiteral("图片文件无法读取！")},
        {test::FixturePath("huge-header.png"),
         QStringLiteral("图片太大：60000×60000 像素，超过可读取的大小（每边最多 20000 像素，"
                        "共最多 50000000 像素）！")},
    };
    for (const Case& c : cases) {
        DrawingSurface surface;
        // A default PictureFit is enough here because each file fails when it is read.
        const PreparedPicture prepared = PreparePicture(surface, c.path, PictureFit{});
        ASSERT_TRUE(prepared.refusal.has_value()) << c.path.toStdString();
        EXPECT_EQ(prepared.refusal->text, c.text);
        EXPECT_EQ(prepared.refusal->title, QStringLiteral("错误"));
        EXPECT_EQ(prepared.refusal->icon, Operator::Icon::Error);
        // The size line stays empty because no size was obtained; the huge header's size appears
        // only in the refusal text.
        EXPECT_TRUE(prepared.sizeLine.isEmpty());
        EXPECT_TRUE(prepared.dots.data.isEmpty());
        // UnusablePictureText gives the same message as the refusal for the same path, so a caller
        // can word the failure without preparing.
        EXPECT_EQ(UnusablePictureText(c.path), c.text);
    }
}

TEST(PrepareCharactersTest, CaptionPackedWithoutRounding) {
    GlyphSettings settings;
    settings.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    settings.dotSize = 24;
    DrawingSurface surface;
    const PreparedCharacters prepared =
        PrepareCharacters(surface, settings, QStringLiteral("欢迎使用"));
    ASSERT_FALSE(prepared.refusal.has_value());
    // Characters are not rounded to 16: the columns equal the drawn width, which is already a
    // multiple of 8, and the rows equal the dot size.
    EXPECT_EQ(prepared.dots.columns, prepared.size.width());
    EXPECT_EQ(prepared.dots.columns % 8, 0);
    EXPECT_EQ(prepared.dots.rows, 24);
    // Each row takes width / 8 bytes, and no extra byte is appended to the data.
    EXPECT_EQ(prepared.dots.data.size(), prepared.size.width() / 8 * 24);
}

TEST(PrepareCharactersTest, CaptionBeyondTheLimitsIsRefusedWithAPlainBox) {
    GlyphSettings settings;
    settings.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    settings.dotSize = 100;
    DrawingSurface surface;
    // Ten characters of 100 dots: 1000 columns.
    const PreparedCharacters prepared =
        PrepareCharacters(surface, settings, QString(10, QChar(u'中')));
    // 1000 columns exceed the 896-column limit for one line of characters, which is refused in a
    // plain box.
    ASSERT_TRUE(prepared.refusal.has_value());
    EXPECT_EQ(prepared.refusal->text,
              QStringLiteral("单行字符转换成图片后宽度太大，不能大于896像素"));
    EXPECT_EQ(prepared.refusal->title, QString());
    EXPECT_EQ(prepared.refusal->icon, Operator::Icon::None);
}

}  // namespace
}  // namespace zimu
