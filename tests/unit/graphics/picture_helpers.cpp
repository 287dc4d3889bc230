/*
 * Test helpers that build pictures and surfaces from an isBlack predicate and measure where ink
 * landed. WritePicture and SurfaceWith paint pure black only where the predicate returns true.
 * InkPixels counts every pixel whose RGB is not pure white, and FirstInkRow and LastInkRow call it
 * one row at a time.
 */
#include "picture_helpers.h"

#include <QDir>

namespace zimu::test {

QString FixturePath(const QString& name) {
    // ZIMU_SOURCE_DIR comes from the build, so fixture paths point into the source tree wherever
    // the tests run.
    return QStringLiteral(ZIMU_SOURCE_DIR "/tests/unit/graphics/fixtures/") + name;
}

QString WritePicture(const QString& dir, const QString& name, int width, int height,
                     const std::function<bool(int x, int y)>& isBlack) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An empty predicate leaves the picture all white.
    if (isBlack) {
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (isBlack(x, y)) {
                    line[x] = qRgb(0, 0, 0);
                }
            }
        }
    }
    const QString path = QDir(dir).filePath(name);
    // QImage::save picks the file format from the suffix of name; an empty return means the save
    // failed.
    return image.save(path) ? path : QString();
}

DrawingSurface SurfaceWith(int width, int height,
                           const std::function<bool(int x, int y)>& isBlack) {
    DrawingSurface surface;
    // isBlack is called without an emptiness check, so SurfaceWith needs a real predicate.
    surface.reset(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isBlack(x, y)) {
                surface.image().setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    return surface;
}

int InkPixels(const QImage& image, const QRect& area) {
    // Clipping to the image means a rectangle partly or wholly outside it counts only what lies
    // inside.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Alpha is masked off, so only the RGB of pure white counts as empty.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++count;
            }
        }
    }
    return count;
}

int InkPixels(const QImage& image) {
    return InkPixels(image, image.rect());
}

int FirstInkRow(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        if (InkPixels(image, QRect(0, y, image.width(), 1)) > 0) {
            return y;
        }
    }
    return -1;
}

int LastInkRow(const QImage& image) {
    for (int y = image.height() - 1; y >= 0; --y) {
        if (InkPixels(image, QRect(0, y, image.width(), 1)) > 0) {
            return y;
        }
    }
    return -1;
}

}  // namespace zimu::test
