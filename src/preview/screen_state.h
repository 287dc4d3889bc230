#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zimu::preview {

// The device's two built-in caption fonts.
enum class CaptionFont { Large, Small };

// The scrolling caption: it enters at the right edge at startMs and moves left at the
// device's steady speed, over and over.
struct ScrollingCaption {
    QString text{};
    CaptionFont font = CaptionFont::Large;
    qint64 startMs = 0;

    bool operator==(const ScrollingCaption&) const = default;
};

// A static caption in a built-in font: one character per cell of the font's size,
// lines "\n"-separated, lineSpacing blank lines between them.
struct StaticCaption {
    QString text{};
    CaptionFont font = CaptionFont::Large;
    int lineSpacing = 0;
    int x = 0;           // dots from the left
    int y = 0;           // lines from the top
    int brightness = 0;  // 0 "⒈字符最亮" ... 3 "⒋字符最暗", 4 "⒌黑色字符"
    int background = 6;  // 0 "⒈灰透明背景A" ... 6 "⒎无背景全透明", 7 "⒏背景白色"

    bool operator==(const StaticCaption&) const = default;
};

// How a one-bit picture is laid over the video: the ink's brightness (as for captions)
// and the background of the dots that are not ink.
struct PictureLook {
    int brightness = 0;
    int background = 6;

    bool operator==(const PictureLook&) const = default;
};

// The look byte of a logo, QR code or character picture: background in bits 0-2,
// brightness in bits 5-7.
PictureLook LookFromByte(quint8 look);
// "图片下载" sends only its colour ("图片黑/白": 0 white, 1 black) over no background.
PictureLook PictureDownloadLook(int colourIndex);
// A static picture's byte 11 as the device holds it: the colour alone (0 or 1) after a
// picture download, else background + 32 x colour (0 white, 1 black).
PictureLook StaticPictureLook(quint8 appearance, bool pictureDownload);

// A one-bit picture as it was sent: rows top to bottom, bit 7 the leftmost dot, 1 = ink.
struct DotPicture {
    int bytesPerRow = 0;
    int rows = 0;
    QByteArray dots{};  // rows x bytesPerRow bytes
    int x = 0;          // dots from the left
    int y = 0;          // lines from the top
    PictureLook look;

    bool dotAt(int column, int row) const;
    bool operator==(const DotPicture&) const = default;
};

// The logo or QR picture with its rhythm: shown showSeconds, hidden everySeconds, and
// so on from startMs; without a rhythm (either is 0) shown all the time.
struct LogoPicture {
    DotPicture picture{};
    int everySeconds = 0;
    int showSeconds = 0;
    qint64 startMs = 0;

    bool hasRhythm() const { return everySeconds > 0 && showSeconds > 0; }
    bool visibleAt(qint64 nowMs) const;
    bool operator==(const LogoPicture&) const = default;
};

// The on-screen graphic of the keypad: styles 0-20 boxes, 21-31 circles, 32-34 sectors.
struct OsdGraphic {
    int style = 0;
    int x = 360;  // centre
    int y = 288;
    int halfWidth = 100;
    int halfHeight = 60;
    int radius = 80;
    int angleHalves = 90;  // the sector's angle in half degrees
    int brightness = 0;    // 0 "最亮描边" ... 5 "较暗不描边", 6 "黑色"
    bool dataOverlay = false;
    bool shown = true;

    bool operator==(const OsdGraphic&) const = default;
};

// The characters of the overlay test: codes of the font library from a position on.
// Without a complete library (fontLibrary empty) the device's own font draws them.
struct OverlayCharacters {
    int position = 0;
    QList<int> codes{};
    QByteArray fontLibrary{};

    bool operator==(const OverlayCharacters&) const = default;
};

// Everything the frames set that shows on the screen.
struct ScreenState {
    int videoSource =
        0;  // 0 external input, 1-7 internal black, blue, red, magenta, green, cyan, yellow
    int displayMask = 7;      // bit 0 scrolling captions, bit 1 static layer, bit 2 logo
    bool scrollingOn = true;  // function switches: scrolling, static caption, logo
    bool staticOn = true;
    bool logoOn = true;
    bool captionsOn = true;  // 0x19: the captions (scrolling and static) off / on

    std::optional<ScrollingCaption> scrolling = std::nullopt;
    // The static layer holds a caption or a picture.
    std::optional<StaticCaption> staticCaption = std::nullopt;
    std::optional<DotPicture> staticPicture = std::nullopt;
    std::optional<LogoPicture> logo = std::nullopt;
    std::optional<OsdGraphic> osd = std::nullopt;
    std::optional<OverlayCharacters> overlay = std::nullopt;

    bool operator==(const ScreenState&) const = default;
};

}  // namespace zimu::preview
