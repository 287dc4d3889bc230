/*
 * Writes black-and-white test PNGs pixel by pixel from a predicate, and supplies the checkerboard
 * predicate the download tests draw.
 */
#include "test_pictures.h"

#include <QImage>

namespace zimu::test {

QString WriteTestPicture(const QString& dir, const QString& name, int width, int height,
                         const std::function<bool(int x, int y)>& isBlack) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, isBlack(x, y) ? 0xFF000000 : 0xFFFFFFFF);
        }
    }
    const QString path = dir + QLatin1Char('/') + name;
    // An empty path means the PNG could not be saved.
    return image.save(path, "PNG") ? path : QString();
}

bool Checkerboard(int x, int y) {
    return (x / 10 + y / 10) % 2 == 0;
}

}  // namespace zimu::test
