#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

#include "graphics/fit_picture.h"
#include "graphics/ink_threshold.h"
#include "graphics/pack_dots.h"

namespace {

// A 4000 x 3000 JPEG with gradients and discs, written once for all runs.
const QString& bigJpeg() {
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor(30, 60, 200));
        sky.setColorAt(1, QColor(250, 240, 220));
        painter.fillRect(image.rect(), sky);
        for (int i = 0; i < 40; ++i) {
            painter.setBrush(QColor::fromHsv(i * 9, 200, 120 + i * 3));
            painter.drawEllipse(QPoint((i * 397) % 4000, (i * 251) % 3000), 150 + i * 5, 120);
        }
        painter.end();
        const QString file = dir.filePath(QStringLiteral("big.jpg"));
        image.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

// Decode, fit and pack, as `zimu-cli picture FILE --preview` does before writing.
void BM_FitAndPack4000x3000(benchmark::State& state) {
    const QString& path = bigJpeg();
    for (auto _ : state) {
        zimu::DrawingSurface surface;
        zimu::FitPicture(surface, path, 550, zimu::kDownloadWidthCap);
        zimu::DotMatrix dots =
            zimu::PackDots(surface, zimu::PictureInkThreshold(50), zimu::WidthRounding::To16);
        benchmark::DoNotOptimize(dots.check);
    }
}
BENCHMARK(BM_FitAndPack4000x3000)->Unit(benchmark::kMillisecond);

// Qt's own reduced-scale decode of the same file to 550 rows, and nothing else.
void BM_ScaledDecode4000x3000(benchmark::State& state) {
    const QString& path = bigJpeg();
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setScaledSize(QSize(733, 550));
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ScaledDecode4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
