/*
 * Builds, for each kind of send, the preview ScreenState a device would show with only that send
 * on it. Caption texts go through the same encoders used for sending and are decoded back with
 * DeviceText, so the preview shows what the device receives rather than the typed text. Dot
 * pictures are wrapped by PictureOf with their placement and a look chosen per kind of send.
 * SendScreenMs gives the moment at which such a state is drawn.
 */
#include "send_screens/send_screens.h"

#include "captions/caption_encoding.h"
#include "captions/static_layout.h"
#include "common/gbk.h"
#include "preview/device_drawing.h"
#include "protocol/logo_frames.h"

namespace zimu {

namespace {

constexpr char kLineEnd = '\xFF';

// Caption bytes as the device reads them: FF ends a line, the rest is GBK.
QString DeviceText(const QByteArray& bytes) {
    // Each FF-separated chunk is decoded on its own: "AB\xFFCD" gives "AB\nCD", and a trailing FF
    // leaves an empty last line.
    QStringList lines;
    for (const QByteArray& line : bytes.split(kLineEnd)) {
        lines.append(DecodeGbk(line));
    }
    return lines.join(QLatin1Char('\n'));
}

preview::CaptionFont FontOfMode(int mode) {
    // Modes 1 and 3 use the small font; every other mode, 0 and 2 included, uses the large one.
    return mode == 1 || mode == 3 ? preview::CaptionFont::Small : preview::CaptionFont::Large;
}

preview::DotPicture PictureOf(const DotMatrix& dots, PicturePlacement placement,
                              preview::PictureLook look) {
    return {.bytesPerRow = dots.bytesPerRow(),
            .rows = dots.rows,
            .dots = dots.data,
            .x = placement.horizontalOffset,
            .y = placement.verticalPosition,
            .look = look};
}

}  // namespace

preview::ScreenState ScrollSendScreen(const QString& text, int mode) {
    preview::ScreenState state;
    state.scrolling = preview::ScrollingCaption{
        .text = DeviceText(EncodeScrollText(text)), .font = FontOfMode(mode), .startMs = 0};
    return state;
}

preview::ScreenState StaticSendScreen(const QString& text, int mode,
                                      const StaticCaptionParams& params) {
    preview::ScreenState state;
    const StaticLayout layout = LayoutStaticText(text, mode, params.lineSpacing);
    // When the layout refuses the text, the returned state has no static caption at all.
    if (!layout.text) {
        return state;
    }
    state.staticCaption = preview::StaticCaption{.text = DeviceText(EncodeStaticText(*layout.text)),
                                                 .font = FontOfMode(mode),
                                                 .lineSpacing = params.lineSpacing,
                                                 .x = params.horizontalOffset,
                                                 .y = params.verticalPosition,
                                                 .brightness = params.brightness,
                                                 .background = params.background};
    return state;
}

preview::ScreenState PictureSendScreen(const DotMatrix& dots, PicturePlacement placement,
                                       int colourIndex) {
    preview::ScreenState state;
    state.staticPicture = PictureOf(dots, placement, preview::PictureDownloadLook(colourIndex));
    return state;
}

preview::ScreenState CharacterSendScreen(const DotMatrix& dots, PicturePlacement placement,
                                         int colourIndex, int backgroundIndex) {
    preview::ScreenState state;
    // The look byte keeps the background in the low part and the colour in steps of 32: colour 2
    // on background 1 gives 65; the cast to quint8 keeps the value modulo 256.
    const auto look = static_cast<quint8>(backgroundIndex + 32 * colourIndex);
    state.staticPicture = PictureOf(dots, placement, preview::StaticPictureLook(look, false));
    return state;
}

preview::ScreenState LogoSendScreen(const DotMatrix& dots, const LogoDownload& download) {
    preview::ScreenState state;
    const QrLogoValues& values = download.values;
    state.logo = preview::LogoPicture{
        .picture = PictureOf(dots, values.placement, preview::LookFromByte(LogoLook(download))),
        .everySeconds = values.intervalSeconds,
        .showSeconds = values.showSeconds,
        .startMs = 0};
    return state;
}

qint64 SendScreenMs(const preview::ScreenState& state) {
    if (!state.scrolling) {
        return 0;
    }
    const preview::DeviceDrawing& device = preview::kDeviceDrawing;
    // The product is formed in qint64 before dividing, and the division truncates: a 1280-dot
    // screen at 64 dots per second gives startMs + 20000.
    return state.scrolling->startMs +
           static_cast<qint64>(device.screenWidth) * 1000 / device.scrollDotsPerSecond;
}

}  // namespace zimu
