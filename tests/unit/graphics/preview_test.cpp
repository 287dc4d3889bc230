/*
 * Checks that PreviewImage draws one pixel per dot in the colours chosen by the picture or
 * character lists, and that an empty matrix gives a null image.
 */
#include <gtest/gtest.h>

#include "graphics/preview.h"

namespace zimu {
namespace {

TEST(PreviewTest, OnePixelPerDotInTheDeviceColours) {
    DotMatrix dots;
    dots.columns = 16;
    dots.rows = 2;
    dots.data = QByteArray::fromHex("8001C000");
    // Row 0 is 80 01, which holds dots 0 and 15; row 1 is C0 00, which holds dots 0 and 1.
    const QImage image = PreviewImage(dots, PicturePreviewColours(1));
    ASSERT_EQ(image.size(), QSize(16, 2));
    // Ink for colour 1 is opaque black, and the background is the fully transparent 0.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image.pixel(1, 0), 0x00000000u);
    EXPECT_EQ(image.pixel(15, 0), 0xFF000000u);
    EXPECT_EQ(image.pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(image.pixel(2, 1), 0x00000000u);
}

TEST(PreviewTest, ColoursOfTheColourAndBackgroundLists) {
    EXPECT_EQ(PicturePreviewColours(0).ink, 0xFFFFFFFFu);
    EXPECT_EQ(PicturePreviewColours(1).ink, 0xFF000000u);
    EXPECT_EQ(PicturePreviewColours(1).background, 0x00000000u);
    // Background index 4 is opaque black, 6 fully transparent and 7 opaque white.
    EXPECT_EQ(CharacterPreviewColours(0, 4).background, 0xFF000000u);  // black cover
    EXPECT_EQ(CharacterPreviewColours(1, 6).background, 0x00000000u);  // no background
    EXPECT_EQ(CharacterPreviewColours(1, 7).background, 0xFFFFFFFFu);  // white
    // The grey see-through backgrounds let less video through from A to D.
    EXPECT_LT(qAlpha(CharacterPreviewColours(1, 0).background),
              qAlpha(CharacterPreviewColours(1, 3).background));
    EXPECT_LT(qAlpha(CharacterPreviewColours(1, 3).background), 255);
}

TEST(PreviewTest, EmptyMatrixGivesNoImage) {
    EXPECT_TRUE(PreviewImage(DotMatrix{}, PicturePreviewColours(1)).isNull());
}

}  // namespace
}  // namespace zimu
