// What a virtual device shows, as the screen renderer takes it: the switches that hide
// layers until a restart, and the looks of captions and pictures as their frames set them.
#include <gtest/gtest.h>

#include "preview/screen_renderer.h"
#include "sim/bus.h"
#include "sim/command_table.h"
#include "sim/device_screen.h"
#include "sim/frame_parser.h"

namespace zimu::sim {
namespace {

class ScreenDevice {
  public:
    void send(const char* hex) {
        for (const ParsedUnit& unit : parser_.feed(QByteArray::fromHex(hex), 115200, 0)) {
            bus_.deliver(unit);
        }
    }
    preview::ScreenState screen() const { return ScreenStateOf(bus_.devices().first().state(), 0); }

  private:
    CommandTable table_ = StandardCommands();
    FrameParser parser_{table_, 500};
    Bus bus_{table_, {VirtualDevice(0, DeviceConfig{})}};
};

TEST(DeviceScreen, FunctionSwitchesHideTheirLayerUntilTheyOrARestartBringItBack) {
    ScreenDevice device;
    struct Step {
        const char* frame;
        bool scrolling;
        bool staticLayer;
        bool logo;
    };
    const Step steps[] = {
        {"5A5B0013000900", false, true, true},    // "⒙ 关滚动及其间歇功能"
        {"5A5B0013000C00", false, false, true},   // "⒔ 关闭静止字幕"
        {"5A5B0013000E00", false, false, false},  // "⒗ 关闭台标/角标"
        {"5A5B0013000800", false, false, false},  // "⒒ 取消间歇滚动": no layer
        {"5A5B0013001000", true, false, false},   // "⒖ 打开滚动"
        {"5A5B0013000D00", true, true, false},    // "⒕ 打开静止字幕"
        {"5A5B0013000E00", true, true, false},   {"5A5B00150500", true, true, true},  // restart
    };
    for (const Step& step : steps) {
        device.send(step.frame);
        const preview::ScreenState screen = device.screen();
        EXPECT_EQ(screen.scrollingOn, step.scrolling) << step.frame;
        EXPECT_EQ(screen.staticOn, step.staticLayer) << step.frame;
        EXPECT_EQ(screen.logoOn, step.logo) << step.frame;
    }
    device.send("5A5B00140300");  // video source 3, "内部视频红屏"
    device.send("5A5B00190000");  // captions off
    EXPECT_EQ(device.screen().videoSource, 3);
    EXPECT_FALSE(device.screen().captionsOn);
}

TEST(DeviceScreen, ACaptionAndAPictureKeepTheirPlaceAndLook) {
    ScreenDevice device;
    // Static caption "ＡＢ": large font, spacing 5, x 5, y 150, look 06 + 32 x 2.
    device.send(
        "5A5B002300000500050096460004000000D4"
        "A3C1A3C203");
    ASSERT_TRUE(device.screen().staticCaption.has_value());
    const preview::StaticCaption caption = *device.screen().staticCaption;
    EXPECT_EQ(caption.text, QStringLiteral("ＡＢ"));
    EXPECT_EQ(caption.x, 5);
    EXPECT_EQ(caption.y, 150);
    EXPECT_EQ(caption.lineSpacing, 5);
    EXPECT_EQ(caption.brightness, 2);
    EXPECT_EQ(caption.background, 6);

    // "图片下载" of one byte 80 at x 16, y 32, colour 1 (black): the header's check 31.
    device.send(
        "5A5B0088010001001000200100000000003180"
        "80");
    const preview::ScreenState screen = device.screen();
    ASSERT_TRUE(screen.staticPicture.has_value());
    EXPECT_FALSE(screen.staticCaption.has_value());  // the picture took the static layer
    EXPECT_EQ(screen.staticPicture->look, (preview::PictureLook{.brightness = 4, .background = 6}));
    const QImage drawn = preview::RenderScreen(screen, 0);
    EXPECT_EQ(drawn.pixel(16, 32), 0xFF000000);
    EXPECT_EQ(drawn.pixel(17, 32), preview::TestPicture().pixel(17, 32));
}

}  // namespace
}  // namespace zimu::sim
