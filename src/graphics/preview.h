#pragma once

#include <QImage>

#include "protocol/dot_matrix.h"

namespace zimu {

// How the device paints a downloaded matrix over the video: the ink colour of
// the colour index and the background of the background index. Transparent
// parts (alpha below 255) are where the video shows through.
struct PreviewColours {
    QRgb ink = 0xFF000000;
    QRgb background = 0x00000000;
};

// "图片下载" sends no background: the video shows around the ink.
PreviewColours PicturePreviewColours(int colourIndex);
// "<< 字符下载": colour 0 white / 1 black on background 0-7 ("⒈灰透明背景A" ... "⒏背景白色").
PreviewColours CharacterPreviewColours(int colourIndex, int backgroundIndex);

// One pixel per dot, columns x rows: what the device will show. Two colours, so a
// one-bit image with the background as colour 0 and the ink as colour 1 (small and
// quick to write as PNG); pixel() gives the ARGB colours.
QImage PreviewImage(const DotMatrix& dots, PreviewColours colours);

}  // namespace zimu
