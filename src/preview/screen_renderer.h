#pragma once

#include <QImage>
#include <QRect>

#include "preview/screen_state.h"

namespace zimu::preview {

// The screen a caption machine shows for a state at nowMs (the clock of the state's
// startMs values): the video source with the static layer, the scrolling caption, the
// logo, the overlay characters and the on-screen graphic laid over it, as far as the
// display items and switches let them show. Text needs a QGuiApplication; without one
// each character is drawn as a block of its cell.
QImage RenderScreen(const ScreenState& state, qint64 nowMs);

// Whether the screen changes with time alone (a scrolling caption or a logo rhythm on
// screen), so it is drawn again every kDeviceDrawing.movingRefreshMs.
bool ScreenMoves(const ScreenState& state);

// Where things land, for the window and the tests: the static caption's box, and the
// scrolling caption's band (the whole width).
QRect StaticCaptionBox(const StaticCaption& caption);
QRect ScrollingBand(CaptionFont font);

// The external input's stand-in alone (video source 0).
QImage TestPicture();

}  // namespace zimu::preview
