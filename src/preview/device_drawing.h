#pragma once

#include <QRgb>

#include <array>

namespace zimu::preview {

// What a caption machine draws by itself and no frame tells: the screen's size, its
// fonts, colours and speeds. Plausible values chosen from the ranges the frames allow,
// kept here alone so that a real device's figures can replace them (README lists them).
struct DeviceDrawing {
    // A PAL frame: 625 lines (vertical positions run to 620); 872 dots across, the
    // width of the graphic layer the production read-back sends (offsets run to 860).
    int screenWidth = 872;
    int screenHeight = 625;

    // The built-in fonts: one character cell, in dots.
    int largeFontDots = 48;
    int smallFontDots = 32;
    // A font face with the GB2312 characters, drawn without smoothing as dots are.
    const char* fontFamily = "WenQuanYi Zen Hei";

    // The scrolling caption: its top line, speed, ink and edge.
    int scrollTop = 540;
    int scrollDotsPerSecond = 120;
    QRgb scrollInk = 0xFFFFFFFF;
    QRgb scrollEdge = 0xFF000000;

    // Video sources 1-7: the internal colours (0 is the external input's test picture).
    std::array<QRgb, 8> videoColours{
        0xFF000000,  // unused: the external input
        0xFF000000,  // 内部视频黑屏
        0xFF0000C0,  // 内部视频蓝屏
        0xFFC00000,  // 内部视频红屏
        0xFFC000C0,  // 内部视频紫屏
        0xFF00C000,  // 内部视频绿屏
        0xFF00C0C0,  // 内部视频青屏
        0xFFC0C000,  // 内部视频黄屏
    };
    // The external input's stand-in: a neutral grey-blue gradient with a faint grid.
    QRgb testPictureTop = 0xFF5A6672;
    QRgb testPictureBottom = 0xFF353C44;
    QRgb testPictureGrid = 0xFF4C5560;
    int testPictureGridStep = 48;

    // Ink of brightness 0-4: "⒈字符最亮", "⒉字符较亮", "⒊字符较暗", "⒋字符最暗", "⒌黑色字符".
    std::array<QRgb, 5> inkColours{0xFFFFFFFF, 0xFFD8D8D8, 0xFFB0B0B0, 0xFF888888, 0xFF000000};
    // Backgrounds 0-7 (alpha below 255 lets the video through): "⒈灰透明背景A" ...
    // "⒋灰透明背景D" grey with increasing cover, "⒌黑背景覆盖", "⒍灰背景覆盖",
    // "⒎无背景全透明", "⒏背景白色".
    std::array<QRgb, 8> backgrounds{0x40808080, 0x60808080, 0x80808080, 0xA0808080,
                                    0xFF000000, 0xFF808080, 0x00000000, 0xFFFFFFFF};

    // The on-screen graphic: line width, and colour of brightness 0-6 ("最亮描边",
    // "较亮描边", "较暗描边" outlined in black; "最亮不描边" ... "较暗不描边"; "黑色").
    int osdLineWidth = 2;
    std::array<QRgb, 7> osdColours{0xFFFFFFFF, 0xFFC8C8C8, 0xFF909090, 0xFFFFFFFF,
                                   0xFFC8C8C8, 0xFF909090, 0xFF000000};
    int osdOutlinedBelow = 3;  // brightness 0-2 draw a black edge
    QRgb osdEdge = 0xFF000000;
    int osdDataTextDots = 16;  // the data overlay's numbers

    // The overlay test: positions 0-107 in two rows of 54 cells of 16 dots.
    int overlayCellsPerRow = 54;
    int overlayCellWidth = 16;
    int overlayLeft = 4;
    std::array<int, 2> overlayRowTops{40, 560};
    QRgb overlayInk = 0xFFFFFFFF;
    QRgb overlayEdge = 0xFF000000;

    // How often a screen that moves is drawn again (sim, window).
    int movingRefreshMs = 250;
};

inline constexpr DeviceDrawing kDeviceDrawing{};

}  // namespace zimu::preview
