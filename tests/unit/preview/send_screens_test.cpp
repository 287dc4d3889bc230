// The screen of one send, before anything is sent: the values of the send where the
// device puts them.
#include <gtest/gtest.h>

#include "graphics/logo_download.h"
#include "preview/screen_renderer.h"
#include "screen_diff.h"
#include "send_screens/send_screens.h"

namespace zimu {
namespace {

TEST(SendScreens, CaptionsAreShownAsTheDeviceReceivesThem) {
    // ASCII goes to the device as full-width forms.
    const preview::ScreenState scroll = ScrollSendScreen(QStringLiteral("Hi 你好"), 1);
    ASSERT_TRUE(scroll.scrolling.has_value());
    EXPECT_EQ(scroll.scrolling->text, QStringLiteral("Ｈｉ　你好"));
    EXPECT_EQ(scroll.scrolling->font, preview::CaptionFont::Small);
    EXPECT_FALSE(scroll.osd.has_value());
    EXPECT_EQ(scroll.videoSource, 0);
    // Drawn once its head reached the left edge: 872 dots at 120 a second.
    EXPECT_EQ(SendScreenMs(scroll), 7266);
    const QImage drawn = preview::RenderScreen(scroll, SendScreenMs(scroll));
    const test::ScreenDiff diff = test::DiffScreens(preview::TestPicture(), drawn);
    // Its first character's cell (the glyph's own margin aside) starts at the edge.
    EXPECT_LT(diff.box.left(), 24);
    EXPECT_TRUE(preview::ScrollingBand(preview::CaptionFont::Small)
                    .adjusted(0, -1, 0, 1)
                    .contains(diff.box));

    // Mode 2 lays out 16 characters a line: 20 characters make two lines.
    StaticCaptionParams params;
    params.lineSpacing = 4;
    params.horizontalOffset = 30;
    params.verticalPosition = 100;
    params.brightness = 1;
    params.background = 0;
    const preview::ScreenState still =
        StaticSendScreen(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"), 2, params);
    ASSERT_TRUE(still.staticCaption.has_value());
    EXPECT_EQ(preview::StaticCaptionBox(*still.staticCaption),
              QRect(30, 100, 16 * 48, 48 + 4 + 48));
    EXPECT_EQ(still.staticCaption->brightness, 1);
    EXPECT_EQ(still.staticCaption->background, 0);
    EXPECT_EQ(SendScreenMs(still), 0);
}

TEST(SendScreens, PicturesAndLogosCarryTheirPlaceAndLook) {
    DotMatrix dots;
    dots.columns = 16;
    dots.rows = 2;
    dots.data = QByteArray::fromHex("80010000");
    const preview::ScreenState picture =
        PictureSendScreen(dots, {.horizontalOffset = 7, .verticalPosition = 9}, 1);
    ASSERT_TRUE(picture.staticPicture.has_value());
    EXPECT_EQ(picture.staticPicture->x, 7);
    EXPECT_EQ(picture.staticPicture->y, 9);
    EXPECT_TRUE(picture.staticPicture->dotAt(0, 0));
    EXPECT_TRUE(picture.staticPicture->dotAt(15, 0));
    EXPECT_FALSE(picture.staticPicture->dotAt(1, 0));
    // "黑色" ink, no background.
    EXPECT_EQ(picture.staticPicture->look,
              (preview::PictureLook{.brightness = 4, .background = 6}));
    const QImage screen = preview::RenderScreen(picture, 0);
    EXPECT_EQ(screen.pixel(7, 9), 0xFF000000);
    EXPECT_EQ(screen.pixel(22, 9), 0xFF000000);
    EXPECT_EQ(screen.pixel(8, 9), preview::TestPicture().pixel(8, 9));

    const preview::ScreenState characters = CharacterSendScreen(dots, {}, 0, 7);
    EXPECT_EQ(characters.staticPicture->look,
              (preview::PictureLook{.brightness = 0, .background = 7}));

    LogoDownload qr;  // the QR button in its own mode: black on white, with its rhythm
    qr.values.placement = {700, 450};
    qr.values.intervalSeconds = 5;
    qr.values.showSeconds = 10;
    const preview::ScreenState code = LogoSendScreen(dots, qr);
    ASSERT_TRUE(code.logo.has_value());
    EXPECT_EQ(code.logo->picture.look, (preview::PictureLook{.brightness = 4, .background = 7}));
    EXPECT_EQ(code.logo->picture.x, 700);
    EXPECT_EQ(code.logo->everySeconds, 5);
    EXPECT_EQ(code.logo->showSeconds, 10);

    LogoDownload logo;
    logo.button = LogoButton::Logo;
    logo.values.backgroundIndex = 2;
    logo.values.brightnessIndex = 1;
    EXPECT_EQ(LogoSendScreen(dots, logo).logo->picture.look,
              (preview::PictureLook{.brightness = 1, .background = 2}));
}

}  // namespace
}  // namespace zimu
