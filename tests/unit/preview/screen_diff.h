#pragma once

#include <QImage>
#include <QRect>

#include "preview/screen_state.h"

namespace zimu::test {

// Where two screens of the same size differ: the bounding box of the changed dots and
// how many there are (an empty box when none).
struct ScreenDiff {
    QRect box;
    int changed = 0;
};
ScreenDiff DiffScreens(const QImage& a, const QImage& b);

// Dots changed inside a region, and rows of a region in which nothing changed.
int ChangedIn(const QImage& a, const QImage& b, const QRect& region);

// A one-bit picture from rows of '#' (ink) and '.' (no ink), a multiple of 8 wide.
preview::DotPicture PictureFromRows(const QStringList& rows, int x, int y,
                                    preview::PictureLook look);

}  // namespace zimu::test
