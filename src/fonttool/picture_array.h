#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace zimu {

// A picture as a C array for the device's firmware (the tool's picture export):
// the width widened to a multiple of 16 with white, dots packed 8 to a byte (ink
// below 0xD96000, first dot in the top bit), then W / 8, H \ 256, H MOD 256.
struct PictureArray {
    std::optional<QString> refusal;  // a limit's message; no bytes then
    QByteArray bytes;
    int width = 0;  // after widening
    int height = 0;
};
// Limits: width 896, height 550, width x height 475136.
PictureArray PackPictureArray(const QImage& picture);

// "uc8 pic1[]={", CR LF, the bytes as "0xHH," with a line break after every 28th,
// then "};".
QString PictureArrayText(const QByteArray& bytes);

// "Command1": the diameters 500, 492, ... 20 (61 pictures, picture k has the k-th).
QList<int> CircleDiameters();
// A white d x d picture with a black circle of 1-pixel line, radius d / 2 - 2, centred.
QImage CirclePicture(int diameter);
// "PicW=" + width + three blanks + d / 2: the line the box `Text1` shows.
QString CircleLine(int width, int diameter);
// The sum of d x d / 8 over the pictures, in kilobytes (divided by 1024).
double CirclePicturesKilobytes();
// That sum as the box and zimu-cli show it: every digit it has ("651.103515625"),
// never rounded to six.
QString CirclePicturesKilobytesText();

}  // namespace zimu
