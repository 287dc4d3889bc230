/*
 * Keeps the bitmap together with a logical column count that may be narrower than its pixels.
 * reset allocates, clear repaints white, and setLogicalWidth changes only the scale. pixelColumn
 * maps each logical column onto the pixel that colourNumberAt reads.
 */
#include "graphics/drawing_surface.h"

#include "graphics/ink_threshold.h"

namespace zimu {

bool DrawingSurface::reset(int width, int height) {
    // The old bitmap is dropped first, so a failed allocation leaves an empty surface rather than
    // the previous one.
    image_ = QImage();
    logicalWidth_ = 0;
    if (width < 1 || height < 1) {
        return true;
    }
    QImage fresh(width, height, QImage::Format_RGB32);
    if (fresh.isNull()) {
        return false;
    }
    fresh.fill(kBackground);
    image_ = std::move(fresh);
    logicalWidth_ = width;
    return true;
}

void DrawingSurface::clear() {
    if (!image_.isNull()) {
        image_.fill(kBackground);
    }
}

void DrawingSurface::setLogicalWidth(int columns) {
    // Ignored on an empty surface or for a column count of 0 or less.
    if (columns > 0 && !image_.isNull()) {
        logicalWidth_ = columns;
    }
}

int DrawingSurface::pixelColumn(int logicalX) const {
    const int pixels = image_.width();
    if (logicalWidth_ == pixels) {
        return logicalX;
    }
    // Centre of the logical column, mapped onto the pixels it spans.
    const auto column = ((2LL * logicalX + 1) * pixels) / (2LL * logicalWidth_);
    return static_cast<int>(column);
}

std::uint32_t DrawingSurface::colourNumberAt(int logicalX, int y) const {
    return ColourNumber(image_.pixel(pixelColumn(logicalX), y));
}

}  // namespace zimu
