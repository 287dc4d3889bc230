/*
 * Reads one device's entry from the simulator's state JSON: ShownGraphic digs out
 * shows.static_graphic, ShownPng takes its png path, and DotsDiffering counts the dots where that
 * PNG and a DotMatrix disagree.
 */
#include "sim_pictures.h"

#include <QImage>

namespace zimu::test {

QJsonObject ShownGraphic(const QJsonObject& device) {
    return device.value(QStringLiteral("shows"))
        .toObject()
        .value(QStringLiteral("static_graphic"))
        .toObject();
}

QString ShownPng(const QJsonObject& device) {
    return ShownGraphic(device).value(QStringLiteral("png")).toString();
}

int DotsDiffering(const QString& pngPath, const DotMatrix& dots) {
    const QImage image(pngPath);
    if (image.isNull() || image.width() != dots.columns || image.height() != dots.rows) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Gray under 128 is ink; 128 and above is blank.
            const bool ink = qGray(image.pixel(x, y)) < 128;
            if (ink != dots.dotAt(x, y)) {
                ++differing;
            }
        }
    }
    return differing;
}

}  // namespace zimu::test
