// Helpers of the picture figures of scripts/bench:
//   picture_tool make-jpeg OUT WIDTH HEIGHT   a photo-like test JPEG
//   picture_tool scaled-decode FILE LINES     Qt's bare reduced-scale decode to LINES rows
//   picture_tool compare-fit DIR              fitted sizes and dots: reduced-scale decode
//                                             against decoding whole and then shrinking
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/fit_picture.h"
#include "graphics/ink_threshold.h"
#include "graphics/pack_dots.h"
#include "graphics/picture_decoder.h"

namespace {

// Gradients, discs, stripes and fine noise: something a scaling filter has work on.
QImage photoLike(int width, int height, unsigned seed) {
    // RGB32 lets the noise pass below treat each scan line as an array of QRgb.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(30, 60, 200));
    sky.setColorAt(1, QColor(250, 240, 220));
    painter.fillRect(image.rect(), sky);
    // A fixed-seed linear congruential generator, so a seed always gives the same picture; each
    // call advances the state and returns it without its lowest 8 bits.
    unsigned state = seed;
    const auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 8); };
    for (int i = 0; i < 60; ++i) {
        // The radius runs from 20 to 20 + height/6 - 1: for a height of 3000, from 20 to 519.
        const int r = 20 + static_cast<int>(next() % (height / 6));
        const QPointF centre(next() % width, next() % height);
        QRadialGradient disc(centre, r);
        disc.setColorAt(0, QColor::fromRgb(next() % 256, next() % 256, next() % 256));
        disc.setColorAt(1, QColor::fromRgb(next() % 256, next() % 256, next() % 256));
        painter.setBrush(disc);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, r, r);
    }
    // Stripes 2 pixels wide every 7 pixels across the left quarter, from mid-height down a third:
    // hard edges for the scaler. A width of 4000 gives 143 stripes.
    for (int x = 0; x < width / 4; x += 7) {
        painter.fillRect(QRect(x, height / 2, 2, height / 3), Qt::black);
    }
    painter.end();
    // Runs after painter.end(), so the painter is finished before the pixels are written directly.
    // Each pixel gets one offset from -8 to 8 on all three channels, clamped to 0..255.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = static_cast<int>(next() % 17) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    return image;
}

// Exit status 0 when the JPEG is saved, 1 when it is not.
int makeJpeg(const char* out, int width, int height) {
    return photoLike(width, height, 7).save(QString::fromLocal8Bit(out), "JPEG", 90) ? 0 : 1;
}

// What a program does that only wants the picture at LINES rows.
int scaledDecode(const char* file, int lines) {
    QImageReader reader(QString::fromLocal8Bit(file));
    const QSize size = reader.size();
    // Keeps the picture's proportions at LINES rows: 4000 x 3000 at 550 lines gives 4000 * 550 /
    // 3000 = 733.33, rounded to 733 columns.
    reader.setScaledSize(
        QSize(static_cast<int>(std::lround(double(size.width()) * lines / size.height())), lines));
    const QImage image = reader.read();
    // Only a failed decode gives status 1; the image itself is not kept.
    return image.isNull() ? 1 : 0;
}

// The fitting as it was: whole decode, then drawn scaled into the fitted size.
zimu::DrawingSurface fitDecodedWhole(const QString& path) {
    zimu::DrawingSurface surface;
    const QImage picture = *zimu::DecodePicture(path);
    const zimu::FittedSize fitted = zimu::FitSize(picture.size(), 550, zimu::kDownloadWidthCap);
    // The picture is stretched over surface.pixelWidth() rather than fitted.width, so any columns
    // SurfaceColumns adds are filled too.
    surface.reset(zimu::SurfaceColumns(fitted.width), fitted.height);
    QPainter painter(&surface.image());
    // Smooth filtering when shrinking, as the fitted picture is compared dot by dot with
    // FitPicture's result.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, surface.pixelWidth(), fitted.height), picture);
    return surface;
}

int compareFit(const char* dirName) {
    const QDir dir(QString::fromLocal8Bit(dirName));
    // Landscape, portrait, very wide and small pictures, including 300 x 200, whose height is
    // already below 550 rows.
    const QSize sizes[] = {{4000, 3000}, {3000, 4000}, {2048, 1025}, {1600, 1200},
                           {1200, 300},  {800, 600},   {600, 800},   {300, 200}};
    int mismatches = 0;
    for (const QSize& size : sizes) {
        const QString path =
            dir.filePath(QStringLiteral("fit-%1x%2.jpg").arg(size.width()).arg(size.height()));
        // Seed 11 for these pictures; a failed save ends the whole comparison with status 1.
        if (!photoLike(size.width(), size.height(), 11).save(path, "JPEG", 90)) {
            return 1;
        }
        zimu::DrawingSurface before = fitDecodedWhole(path);
        zimu::DrawingSurface after;
        zimu::FitPicture(after, path, 550, zimu::kDownloadWidthCap);
        const bool sameSize =
            before.pixelWidth() == after.pixelWidth() && before.height() == after.height();
        const auto threshold = zimu::PictureInkThreshold(50);
        const zimu::DotMatrix a = zimu::PackDots(before, threshold, zimu::WidthRounding::To16);
        const zimu::DotMatrix b = zimu::PackDots(after, threshold, zimu::WidthRounding::To16);
        long differing = 0;
        // Dots are compared only when both surfaces have the same size; otherwise the loop body
        // never runs.
        for (int y = 0; sameSize && y < a.rows; ++y) {
            for (int x = 0; x < a.columns; ++x) {
                differing += a.dotAt(x, y) != b.dotAt(x, y);
            }
        }
        // The share is in percent of all dots; a size mismatch is reported as 100.
        const double share = sameSize ? 100.0 * differing / (double(a.rows) * a.columns) : 100;
        std::printf("  %4d x %-4d -> %4d x %-3d  %s  dots differing: %5.2f %%\n", size.width(),
                    size.height(), after.pixelWidth(), after.height(),
                    sameSize ? "same size" : "SIZE DIFFERS", share);
        mismatches += sameSize ? 0 : 1;
    }
    // Only size mismatches set status 1; differing dots are printed but do not fail the run.
    return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so make-jpeg with OUT, WIDTH and HEIGHT is 5; std::atoi gives
    // 0 for text that is not a number.
    if (argc == 5 && std::strcmp(argv[1], "make-jpeg") == 0) {
        return makeJpeg(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc == 4 && std::strcmp(argv[1], "scaled-decode") == 0) {
        return scaledDecode(argv[2], std::atoi(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "compare-fit") == 0) {
        return compareFit(argv[2]);
    }
    std::fprintf(stderr,
                 "usage: picture_tool make-jpeg OUT W H | scaled-decode FILE LINES | "
                 "compare-fit DIR\n");
    // Status 2 marks a usage error, apart from the 1 that a failed command returns.
    return 2;
}
