#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include "protocol/graphic_params.h"

namespace zimu {

// The box of the on-screen graphic the bitmap is centred by: boxes (styles 0-20)
// twice their half width and height, circles and sectors (21-34) twice the
// radius square, other styles none.
QSize ProductionBoxSize(const GraphicParams& params);

// Where line 0, dot 0 of the bitmap lands: the box centred in a 960 x 600 field.
QPoint ProductionOrigin(QSize box);

// The picture the bitmap is drawn over: "1280X800.jpg" of the program folder, or
// a black 1280 x 800 picture (the video behind the overlay) when that file is
// missing or cannot be read. found tells which.
struct ProductionBackground {
    QImage image;
    bool found = false;
};
ProductionBackground LoadProductionBackground(const QString& path);

// Paints every lit dot of the bitmap white, 2 x 2 pixels from (origin.x + 8j + k,
// origin.y + i) for bit k (0 = most significant) of byte j of line i; at most 520
// lines, never past the bytes given; what falls outside the picture is cut off.
void DrawProductionBitmap(QImage& picture, const QByteArray& bitmap, QPoint origin);

}  // namespace zimu
