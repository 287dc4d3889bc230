/*
 * These tests check that the picture path works under a plain QCoreApplication: decoding, fitting,
 * packing and saving a preview. Text, which needs fonts, must instead be refused with a generic
 * error. The first assertion proves no QGuiApplication exists, which both tests rely on.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/caption_picture.h"
#include "graphics/download_preparation.h"
#include "graphics/font_families.h"
#include "graphics/preview.h"
#include "picture_helpers.h"

// This program runs under a plain QCoreApplication, as a command-line tool may.
namespace zimu {
namespace {

TEST(CoreApplicationTest, PicturesDecodeFitAndPackWithoutAGuiApplication) {
    ASSERT_EQ(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    for (const char* name : {"black-left.gif", "black-left.jpg", "black-left.ico"}) {
        DrawingSurface surface;
        const PreparedPicture prepared = PreparePicture(
            surface, test::FixturePath(QString::fromLatin1(name)), PictureFit{550, 50});
        ASSERT_FALSE(prepared.refusal.has_value()) << name;
        EXPECT_EQ(prepared.sizeLine, QStringLiteral("图片宽度：32  图片高度：16"));
        EXPECT_EQ(prepared.dots.columns, 32);
        // Each fixture is 32 x 16 with its left half black, so dot (2, 8) is ink and (29, 8) is
        // blank.
        EXPECT_TRUE(prepared.dots.dotAt(2, 8)) << name;
        EXPECT_FALSE(prepared.dots.dotAt(29, 8)) << name;

        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("preview.png"));
        ASSERT_TRUE(PreviewImage(prepared.dots, PicturePreviewColours(1)).save(png));
    }
}

TEST(CoreApplicationTest, TextNeedsFontsSoTheCaptionIsRefusedNotCrashed) {
    GlyphSettings settings;
    settings.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    DrawingSurface surface;
    const PreparedCharacters prepared =
        PrepareCharacters(surface, settings, QStringLiteral("你好"));
    ASSERT_TRUE(prepared.refusal.has_value());
    EXPECT_EQ(prepared.refusal->text, QStringLiteral("出现错误！"));
    // The refusal leaves the surface empty, and no system families are reported at all.
    EXPECT_TRUE(surface.isEmpty());
    EXPECT_TRUE(SystemFontFamilies().isEmpty());
}

}  // namespace
}  // namespace zimu
