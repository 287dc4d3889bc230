#pragma once

#include "graphics/drawing_surface.h"
#include "graphics/ink_threshold.h"
#include "protocol/dot_matrix.h"

namespace zimu {

enum class WidthRounding {
    None,  // W' = the surface's logical width
    To16,  // W' rounded up to a multiple of 16 by stretching, not padding
};

// Reads the whole surface, one dot per logical column and row, and packs it.
// With To16 a width that is not a multiple of 16 becomes the next multiple and
// the surface keeps that stretched scale (a later character download sees it).
DotMatrix PackDots(DrawingSurface& surface, InkThreshold threshold, WidthRounding rounding);

// The next multiple of 16 at or above width.
int RoundUpTo16(int width);

}  // namespace zimu
