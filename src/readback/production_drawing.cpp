/*
 * Places a read-back production bitmap over a background picture. The graphic's box, centred in
 * the 960 x 600 field, gives the origin from which DrawProductionBitmap paints the lit dots.
 */
#include "readback/production_drawing.h"

#include <QPainter>

#include <algorithm>

#include "graphics/picture_decoder.h"
#include "protocol/production_frames.h"

namespace zimu {

namespace {

constexpr int kFieldWidth = 960;
constexpr int kFieldHeight = 600;
constexpr QSize kDefaultBackground(1280, 800);
constexpr int kPenWidth = 2;

}  // namespace

QSize ProductionBoxSize(const GraphicParams& params) {
    if (params.style <= 20) {
        // widthOrAngle and heightOrRadius hold half sizes, so doubling them gives the full box.
        return {2 * params.widthOrAngle, 2 * params.heightOrRadius};
    }
    if (params.style <= 34) {
        return {2 * params.heightOrRadius, 2 * params.heightOrRadius};
    }
    return {0, 0};
}

QPoint ProductionOrigin(QSize box) {
    // Both sizes are even, so the halves are whole.
    return {(kFieldWidth - box.width()) / 2, (kFieldHeight - box.height()) / 2};
}

ProductionBackground LoadProductionBackground(const QString& path) {
    if (std::optional<QImage> picture = DecodePicture(path)) {
        // Converted so a decoded picture has the same format as the black fallback.
        return {picture->convertToFormat(QImage::Format_RGB32), true};
    }
    QImage black(kDefaultBackground, QImage::Format_RGB32);
    black.fill(Qt::black);
    return {black, false};
}

void DrawProductionBitmap(QImage& picture, const QByteArray& bitmap, QPoint origin) {
    // The bytes drawn are capped by both the bitmap's length and kProductionLines full lines.
    const qsizetype drawn =
        std::min<qsizetype>(bitmap.size(), qsizetype{kProductionLines} * kProductionBytesPerLine);
    QPainter painter(&picture);
    for (qsizetype index = 0; index < drawn; ++index) {
        const auto byte = static_cast<quint8>(bitmap.at(index));
        if (byte == 0) {
            continue;
        }
        const int line = static_cast<int>(index / kProductionBytesPerLine);
        const int column = static_cast<int>(index % kProductionBytesPerLine) * 8;
        for (int k = 0; k < 8; ++k) {
            // Bit 7 is dot 0; each dot is a 2 x 2 square, so neighbouring dots overlap by one
            // pixel.
            if (byte & (0x80 >> k)) {
                painter.fillRect(origin.x() + column + k, origin.y() + line, kPenWidth, kPenWidth,
                                 Qt::white);
            }
        }
    }
}

}  // namespace zimu
