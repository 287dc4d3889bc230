// The screen's video and its layers at their places: pictures dot for dot, captions
// by the region they cover.
#include <gtest/gtest.h>

#include <QImage>

#include "preview/screen_renderer.h"
#include "screen_diff.h"

namespace zimu::preview {
namespace {

using test::ChangedIn;
using test::DiffScreens;
using test::PictureFromRows;
using test::ScreenDiff;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

ScreenState OnBlack() {
    ScreenState state;
    state.videoSource = 1;  // 内部视频黑屏
    return state;
}

TEST(ScreenVideo, InternalSourcesFillTheScreenWithTheirColourAndTheInputIsAPicture) {
    struct Case {
        int source;
        QRgb colour;
    };
    // Black, then blue, red, magenta, green, cyan, yellow: the dominant channels.
    const Case cases[] = {{1, 0xFF000000}, {2, 0xFF0000C0}, {3, 0xFFC00000}, {4, 0xFFC000C0},
                          {5, 0xFF00C000}, {6, 0xFF00C0C0}, {7, 0xFFC0C000}};
    for (const Case& c : cases) {
        ScreenState state;
        state.videoSource = c.source;
        const QImage screen = RenderScreen(state, 0);
        ASSERT_EQ(screen.size(), QSize(872, 625));
        EXPECT_EQ(screen.pixel(0, 0), c.colour) << c.source;
        EXPECT_EQ(screen.pixel(871, 624), c.colour) << c.source;
        EXPECT_EQ(screen.pixel(436, 312), c.colour) << c.source;
    }
    // The external input: not one flat colour, so ink of any brightness stands out.
    const QImage input = RenderScreen(ScreenState{}, 0);
    EXPECT_EQ(input, TestPicture());
    EXPECT_NE(input.pixel(10, 10), input.pixel(10, 600));
}

TEST(ScreenPicture, DotsLandAtTheirOffsetInTheirLook) {
    const QStringList rows = {"#.......########", "........#.......", ".......##......#"};
    struct Case {
        PictureLook look;
        QRgb ink;
        std::optional<QRgb> paper;  // nothing: the video shows through
    };
    const Case cases[] = {{{.brightness = 0, .background = 6}, kWhite, std::nullopt},
                          {{.brightness = 4, .background = 7}, kBlack, kWhite},
                          {{.brightness = 0, .background = 4}, kWhite, kBlack}};
    for (const Case& c : cases) {
        ScreenState state;
        state.videoSource = 2;  // blue, neither ink nor paper
        state.staticPicture = PictureFromRows(rows, 100, 200, c.look);
        const QImage screen = RenderScreen(state, 0);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 16; ++column) {
                const QRgb dot = screen.pixel(100 + column, 200 + row);
                if (rows[row][column] == u'#') {
                    EXPECT_EQ(dot, c.ink) << column << "," << row;
                } else {
                    EXPECT_EQ(dot, c.paper.value_or(0xFF0000C0)) << column << "," << row;
                }
            }
        }
        // Nothing beyond the picture changes.
        const ScreenDiff diff = DiffScreens(screen, RenderScreen(ScreenState{.videoSource = 2}, 0));
        EXPECT_TRUE(QRect(100, 200, 16, 3).contains(diff.box))
            << diff.box.x() << "," << diff.box.y();
    }
}

TEST(ScreenPicture, APictureBeyondTheRightAndBottomEdgesIsCutThere) {
    ScreenState state = OnBlack();
    state.staticPicture = PictureFromRows({"################", "################"}, 864, 624,
                                          {.brightness = 0, .background = 6});
    const QImage screen = RenderScreen(state, 0);
    EXPECT_EQ(screen.pixel(864, 624), kWhite);
    EXPECT_EQ(screen.pixel(871, 624), kWhite);
    EXPECT_EQ(screen.pixel(863, 624), kBlack);
    EXPECT_EQ(screen.pixel(871, 623), kBlack);
}

TEST(ScreenStaticCaption, ItsBoxHoldsTheInkAndTheBackgroundCoversTheBox) {
    const ScreenState plain;
    ScreenState state;
    state.staticCaption = StaticCaption{.text = QStringLiteral("中文字幕\n测试"),
                                        .font = CaptionFont::Large,
                                        .lineSpacing = 16,
                                        .x = 40,
                                        .y = 150,
                                        .brightness = 0,
                                        .background = 6};
    // Four 48-dot cells across, two lines of 48 with 16 between.
    EXPECT_EQ(StaticCaptionBox(*state.staticCaption), QRect(40, 150, 192, 112));

    const QImage without = RenderScreen(plain, 0);
    const QImage with = RenderScreen(state, 0);
    const ScreenDiff diff = DiffScreens(without, with);
    ASSERT_GT(diff.changed, 200);
    EXPECT_TRUE(QRect(40, 150, 192, 112).contains(diff.box));
    // Both lines have ink; the spacing between them has none (no background).
    EXPECT_GT(ChangedIn(without, with, QRect(40, 150, 192, 48)), 50);
    EXPECT_GT(ChangedIn(without, with, QRect(40, 214, 96, 48)), 50);
    EXPECT_EQ(ChangedIn(without, with, QRect(40, 198, 192, 16)), 0);
    // The second line has two characters: its third and fourth cells stay empty.
    EXPECT_EQ(ChangedIn(without, with, QRect(136, 214, 96, 48)), 0);

    // "⒌黑背景覆盖" covers the whole box in black around the ink.
    state.staticCaption->background = 4;
    const QImage covered = RenderScreen(state, 0);
    EXPECT_EQ(covered.pixel(40, 150), kBlack);
    EXPECT_EQ(covered.pixel(231, 261), kBlack);
    EXPECT_EQ(covered.pixel(180, 240), kBlack);  // an empty cell, covered too
    EXPECT_EQ(covered.pixel(232, 150), without.pixel(232, 150));
    EXPECT_EQ(covered.pixel(40, 262), without.pixel(40, 262));
}

TEST(ScreenStaticCaption, TheSmallFontHasSmallerCellsAndBrightnessGivesTheInk) {
    ScreenState state = OnBlack();
    state.staticCaption = StaticCaption{.text = QStringLiteral("字幕"),
                                        .font = CaptionFont::Small,
                                        .lineSpacing = 0,
                                        .x = 10,
                                        .y = 20,
                                        .brightness = 0,
                                        .background = 6};
    EXPECT_EQ(StaticCaptionBox(*state.staticCaption), QRect(10, 20, 64, 32));
    const QImage bright = RenderScreen(state, 0);
    const ScreenDiff diff = DiffScreens(RenderScreen(OnBlack(), 0), bright);
    EXPECT_TRUE(QRect(10, 20, 64, 32).contains(diff.box));
    // A darker brightness gives darker ink at the same dots.
    state.staticCaption->brightness = 3;  // "⒋字符最暗"
    const QImage dark = RenderScreen(state, 0);
    int inkDots = 0;
    for (int y = 20; y < 52; ++y) {
        for (int x = 10; x < 74; ++x) {
            if (bright.pixel(x, y) == kWhite) {
                ++inkDots;
                EXPECT_LT(qGray(dark.pixel(x, y)), 200);
                EXPECT_GT(qGray(dark.pixel(x, y)), 60);
            }
        }
    }
    EXPECT_GT(inkDots, 30);
}

TEST(ScreenScrolling, TheCaptionMovesLeftAtASteadySpeedInItsBand) {
    ScreenState state = OnBlack();
    state.scrolling = ScrollingCaption{
        .text = QStringLiteral("滚动字幕测试"), .font = CaptionFont::Large, .startMs = 1000};
    const QImage plain = RenderScreen(OnBlack(), 0);
    const QRect band = ScrollingBand(CaptionFont::Large);
    EXPECT_EQ(band.height(), 48);
    EXPECT_EQ(band.width(), 872);

    // At its start it stands just beyond the right edge.
    EXPECT_EQ(DiffScreens(plain, RenderScreen(state, 1000)).changed, 0);
    const ScreenDiff early = DiffScreens(plain, RenderScreen(state, 3000));
    const ScreenDiff later = DiffScreens(plain, RenderScreen(state, 5000));
    ASSERT_GT(early.changed, 50);
    ASSERT_GT(later.changed, 50);
    // Inside the band (with its one-dot edge), nowhere else.
    EXPECT_TRUE(band.adjusted(0, -1, 0, 1).contains(early.box));
    EXPECT_TRUE(band.adjusted(0, -1, 0, 1).contains(later.box));
    // 120 dots a second: two seconds move its head 240 dots to the left.
    const int moved = early.box.left() - later.box.left();
    EXPECT_NEAR(moved, 240, 2);
    EXPECT_NEAR(early.box.left(), 872 - 240, 3);
    state.scrolling->font = CaptionFont::Small;
    EXPECT_EQ(ScrollingBand(CaptionFont::Small).height(), 32);
    const ScreenDiff small = DiffScreens(plain, RenderScreen(state, 5000));
    EXPECT_TRUE(ScrollingBand(CaptionFont::Small).adjusted(0, -1, 0, 1).contains(small.box));
    EXPECT_LT(small.box.height(), later.box.height());
}

}  // namespace
}  // namespace zimu::preview
