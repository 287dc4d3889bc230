// What the switches hide, the logo's rhythm (the QR code read back by zbar at its
// place), the on-screen graphic and the overlay characters.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "graphics/qr_picture.h"
#include "preview/screen_renderer.h"
#include "screen_diff.h"
#include "zbar.h"

namespace zimu::preview {
namespace {

using test::ChangedIn;
using test::DiffScreens;
using test::PictureFromRows;
using test::ScreenDiff;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// Something on every layer, each at a place of its own.
ScreenState Everything() {
    ScreenState state;
    state.videoSource = 1;
    state.scrolling = ScrollingCaption{.text = QStringLiteral("滚动"), .startMs = 0};
    state.staticCaption =
        StaticCaption{.text = QStringLiteral("静止"), .x = 20, .y = 20, .background = 6};
    state.logo = LogoPicture{
        .picture = PictureFromRows({"########"}, 700, 400, {.brightness = 0, .background = 6})};
    return state;
}

struct Regions {
    bool scrolling;
    bool staticCaption;
    bool logo;
};

Regions Shown(const ScreenState& state) {
    const QImage blank = RenderScreen(ScreenState{.videoSource = 1}, 0);
    const QImage screen = RenderScreen(state, 4000);
    return {ChangedIn(blank, screen, ScrollingBand(CaptionFont::Large).adjusted(0, -1, 0, 1)) > 0,
            ChangedIn(blank, screen, QRect(20, 20, 96, 48)) > 0,
            ChangedIn(blank, screen, QRect(700, 400, 8, 1)) > 0};
}

TEST(ScreenSwitches, DisplayItemsSwitchesAndCaptionsOffHideTheirLayers) {
    struct Case {
        const char* what;
        void (*change)(ScreenState&);
        Regions expected;
    };
    const Case cases[] = {
        {"all on", [](ScreenState&) {}, {true, true, true}},
        {"display items 0", [](ScreenState& s) { s.displayMask = 0; }, {false, false, false}},
        {"only scrolling", [](ScreenState& s) { s.displayMask = 1; }, {true, false, false}},
        {"only static", [](ScreenState& s) { s.displayMask = 2; }, {false, true, false}},
        {"only the logo", [](ScreenState& s) { s.displayMask = 4; }, {false, false, true}},
        {"scrolling switched off",
         [](ScreenState& s) { s.scrollingOn = false; },
         {false, true, true}},
        {"static switched off", [](ScreenState& s) { s.staticOn = false; }, {true, false, true}},
        {"logo switched off", [](ScreenState& s) { s.logoOn = false; }, {true, true, false}},
        {"captions off", [](ScreenState& s) { s.captionsOn = false; }, {false, false, true}},
    };
    for (const Case& c : cases) {
        ScreenState state = Everything();
        c.change(state);
        const Regions shown = Shown(state);
        EXPECT_EQ(shown.scrolling, c.expected.scrolling) << c.what;
        EXPECT_EQ(shown.staticCaption, c.expected.staticCaption) << c.what;
        EXPECT_EQ(shown.logo, c.expected.logo) << c.what;
    }
    // Captions off leaves a static picture on the screen.
    ScreenState picture{.videoSource = 1, .captionsOn = false};
    picture.staticPicture = PictureFromRows({"########"}, 5, 5, {.brightness = 0, .background = 6});
    EXPECT_EQ(RenderScreen(picture, 0).pixel(5, 5), kWhite);
}

// A QR code as the logo download packs it: dark modules are ink.
DotPicture QrPicture(const QString& text, int x, int y) {
    const RenderedQrCode square = RenderQrCode(text.toUtf8(), 96);
    EXPECT_FALSE(square.refusal.has_value());
    DotPicture picture;
    picture.bytesPerRow = 12;
    picture.rows = 96;
    picture.x = x;
    picture.y = y;
    picture.look = LookFromByte(0x87);  // "⒌黑色字符" on "⒏背景白色"
    for (int row = 0; row < 96; ++row) {
        for (int byte = 0; byte < 12; ++byte) {
            quint8 bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (qGray(square.image.pixel(byte * 8 + bit, row)) < 128) {
                    bits |= static_cast<quint8>(0x80u >> bit);
                }
            }
            picture.dots.append(static_cast<char>(bits));
        }
    }
    return picture;
}

std::optional<QString> DecodeRegion(const QImage& screen, const QRect& region,
                                    const QString& file) {
    EXPECT_TRUE(screen.copy(region).save(file, "PNG"));
    return test::DecodeWithZbar(file);
}

TEST(ScreenLogo, TheQrCodeReadsBackAtItsPlaceAndFollowsItsRhythm) {
    const QString text = QStringLiteral("https://example.com/zimu?站=1");
    ScreenState state;
    // Every 3 seconds show it for 2: shown 0-2 s, hidden 2-5 s, shown 5-7 s ...
    state.logo = LogoPicture{.picture = QrPicture(text, 600, 300),
                             .everySeconds = 3,
                             .showSeconds = 2,
                             .startMs = 10000};
    EXPECT_EQ(state.logo->picture.look, (PictureLook{.brightness = 4, .background = 7}));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QRect place(590, 290, 116, 116);

    const QImage shown = RenderScreen(state, 11000);
    EXPECT_EQ(DecodeRegion(shown, place, dir.filePath("shown.png")), text);
    // Elsewhere on the same screen there is no code.
    EXPECT_EQ(DecodeRegion(shown, QRect(100, 100, 116, 116), dir.filePath("elsewhere.png")),
              std::nullopt);
    // Hidden in the rhythm's pause: the screen is the video alone.
    const QImage hidden = RenderScreen(state, 13500);
    EXPECT_EQ(hidden, RenderScreen(ScreenState{}, 0));
    EXPECT_EQ(DecodeRegion(hidden, place, dir.filePath("hidden.png")), std::nullopt);

    struct Moment {
        qint64 ms;
        bool visible;
    };
    for (const Moment m : {Moment{10000, true}, Moment{11999, true}, Moment{12000, false},
                           Moment{14999, false}, Moment{15000, true}, Moment{17100, false}}) {
        EXPECT_EQ(state.logo->visibleAt(m.ms), m.visible) << m.ms;
    }
    EXPECT_TRUE(ScreenMoves(state));
    state.logo->everySeconds = 0;  // no rhythm: always there, nothing moves
    EXPECT_TRUE(state.logo->visibleAt(13500));
    EXPECT_FALSE(ScreenMoves(state));
}

TEST(ScreenOsd, TheGraphicIsDrawnAroundItsCentreInItsStyleAndSize) {
    const ScreenState plain{.videoSource = 1};
    const QImage blank = RenderScreen(plain, 0);
    ScreenState box = plain;
    box.osd = OsdGraphic{.style = 0, .x = 300, .y = 200, .halfWidth = 100, .halfHeight = 60};
    const QImage boxed = RenderScreen(box, 0);
    // Its left, right, top and bottom edges; the centre stays clear.
    EXPECT_EQ(boxed.pixel(200, 200), kWhite);
    EXPECT_EQ(boxed.pixel(400, 200), kWhite);
    EXPECT_EQ(boxed.pixel(300, 140), kWhite);
    EXPECT_EQ(boxed.pixel(300, 260), kWhite);
    EXPECT_EQ(boxed.pixel(300, 200), kBlack);
    EXPECT_TRUE(QRect(196, 136, 209, 129).contains(DiffScreens(blank, boxed).box));

    ScreenState circle = plain;
    circle.osd = OsdGraphic{.style = 21, .x = 400, .y = 300, .radius = 80};
    const QImage round = RenderScreen(circle, 0);
    EXPECT_EQ(round.pixel(480, 300), kWhite);
    EXPECT_EQ(round.pixel(400, 220), kWhite);
    // On the circle at 45 degrees (80 / sqrt 2 = 56.6 dots out on both axes).
    EXPECT_TRUE(round.pixel(456, 356) == kWhite || round.pixel(457, 357) == kWhite);
    EXPECT_EQ(round.pixel(400 + 80, 300 + 80), kBlack);  // the box corner is not drawn
    EXPECT_TRUE(QRect(316, 216, 169, 169).contains(DiffScreens(blank, round).box));

    // "关闭OSD" hides it; "黑色" draws it black.
    circle.osd->shown = false;
    EXPECT_EQ(RenderScreen(circle, 0), blank);
    box.videoSource = 7;
    box.osd->brightness = 6;
    EXPECT_EQ(RenderScreen(box, 0).pixel(200, 200), kBlack);
}

TEST(ScreenOverlay, CharactersOfTheLibraryStandAtTheirPositions) {
    // A complete library whose code 5 is all ink and code 6 is blank.
    QByteArray library(51 * 4096, '\0');
    library.replace(5 * 48, 48, QByteArray(48, '\xFF'));
    ScreenState state{.videoSource = 1};
    state.overlay = OverlayCharacters{.position = 1, .codes = {5, 6, 5}, .fontLibrary = library};
    const QImage blank = RenderScreen(ScreenState{.videoSource = 1}, 0);
    const QImage screen = RenderScreen(state, 0);
    // Position 1 of the first row: the cell 16 dots from the row's start, 24 lines high.
    for (const QPoint p : {QPoint(4 + 16, 40), QPoint(4 + 31, 63), QPoint(4 + 48, 50)}) {
        EXPECT_EQ(screen.pixel(p), kWhite) << p.x() << "," << p.y();
    }
    EXPECT_EQ(screen.pixel(4 + 40, 50), kBlack);  // code 6: blank
    EXPECT_TRUE(QRect(4 + 15, 39, 50, 26).contains(DiffScreens(blank, screen).box));

    // Position 54 is the start of the second row.
    state.overlay->position = 54;
    EXPECT_EQ(RenderScreen(state, 0).pixel(4, 560), kWhite);
    // "关闭OSD" hides the characters too; without a library the device's font draws a cell.
    state.osd = OsdGraphic{.shown = false};
    EXPECT_EQ(RenderScreen(state, 0), blank);
    state.osd.reset();
    state.overlay->fontLibrary.clear();
    EXPECT_GT(DiffScreens(blank, RenderScreen(state, 0)).changed, 0);
}

}  // namespace
}  // namespace zimu::preview
