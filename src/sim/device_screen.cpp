/*
 * Translates a simulated device's state into the screen description the preview renderer draws.
 * ScreenStateOf copies the switch flags and then, for each layer the state holds, converts it with
 * FontOf, PictureOf and the preview look helpers. Layers the state lacks are left as the
 * ScreenState default, while the OSD is copied every time. The scrolling start time is not stored
 * in the state, so the caller supplies it.
 */
#include "sim/device_screen.h"

#include "sim/caption_text.h"

namespace zimu::sim {

namespace {

// Value 1 maps to the small font, and every other value to the large one.
preview::CaptionFont FontOf(quint8 font) {
    return font == 1 ? preview::CaptionFont::Small : preview::CaptionFont::Large;
}

// Copies the dot data and placement; the look is supplied by the caller because static pictures
// and logos derive it differently.
preview::DotPicture PictureOf(const StaticGraphic& graphic, preview::PictureLook look) {
    return {.bytesPerRow = graphic.bytesPerRow,
            .rows = graphic.rows,
            .dots = graphic.dots,
            .x = graphic.x,
            .y = graphic.y,
            .look = look};
}

}  // namespace

preview::ScreenState ScreenStateOf(const DeviceState& state, qint64 scrollStartMs) {
    preview::ScreenState screen;
    screen.videoSource = state.videoSource;
    screen.displayMask = state.displayMask;
    screen.scrollingOn = state.scrollingSwitchedOn;
    screen.staticOn = state.staticSwitchedOn;
    screen.logoOn = state.logoSwitchedOn;
    screen.captionsOn = state.captionsOn;
    if (state.scrollingCaption) {
        screen.scrolling =
            preview::ScrollingCaption{.text = CaptionText(state.scrollingCaption->bytes),
                                      .font = FontOf(state.scrollingCaption->font),
                                      .startMs = scrollStartMs};
    }
    if (state.staticCaption) {
        const StaticCaption& caption = *state.staticCaption;
        const preview::PictureLook look = preview::LookFromByte(caption.look);
        screen.staticCaption = preview::StaticCaption{.text = CaptionText(caption.bytes),
                                                      .font = FontOf(caption.font),
                                                      .lineSpacing = caption.lineSpacing,
                                                      .x = caption.x,
                                                      .y = caption.y,
                                                      .brightness = look.brightness,
                                                      .background = look.background};
    }
    if (state.shownGraphic) {
        const StaticGraphic& graphic = *state.shownGraphic;
        // A picture download's header carries no static mode, boot flag or time.
        const bool pictureDownload =
            graphic.staticMode == 0 && graphic.bootFlag == 0 && graphic.displayTime == 0;
        screen.staticPicture =
            PictureOf(graphic, preview::StaticPictureLook(graphic.appearance, pictureDownload));
    }
    if (state.logo) {
        const LogoGraphic& logo = *state.logo;
        screen.logo = preview::LogoPicture{
            .picture = PictureOf(logo.picture, preview::LookFromByte(logo.picture.appearance)),
            .everySeconds = logo.intervalSeconds,
            .showSeconds = logo.showSeconds,
            .startMs = logo.startMs};
    }
    const OsdGraphic& osd = state.osd;
    screen.osd = preview::OsdGraphic{.style = osd.style,
                                     .x = osd.x,
                                     .y = osd.y,
                                     .halfWidth = osd.halfWidth,
                                     .halfHeight = osd.halfHeight,
                                     .radius = osd.radius,
                                     .angleHalves = osd.angleHalves,
                                     .brightness = osd.brightness,
                                     .dataOverlay = osd.dataOverlay,
                                     .shown = osd.osdShown};
    // The font library is handed over only when it is complete; otherwise the renderer receives an
    // empty one with the codes.
    if (state.overlay) {
        screen.overlay = preview::OverlayCharacters{
            .position = state.overlay->position,
            .codes = state.overlay->codes,
            .fontLibrary = state.font.complete() ? state.font.library : QByteArray()};
    }
    return screen;
}

}  // namespace zimu::sim
