#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/pack_dots.h"

namespace {

// A surface with a mix of ink and background so that every dot is decided.
zimu::DrawingSurface stripedSurface(int width, int height) {
    zimu::DrawingSurface surface;
    surface.reset(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x / 3 + y / 5) % 2 == 0) {
                surface.image().setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 100));
            }
        }
    }
    return surface;
}

// The largest picture the download takes across: 1024 x 545 pixels, width already a multiple of 16.
void BM_PackDots1024x545(benchmark::State& state) {
    zimu::DrawingSurface surface = stripedSurface(1024, 545);
    for (auto _ : state) {
        zimu::DotMatrix dots =
            zimu::PackDots(surface, zimu::PictureInkThreshold(50), zimu::WidthRounding::To16);
        benchmark::DoNotOptimize(dots.check);
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 545);
}
BENCHMARK(BM_PackDots1024x545)->Unit(benchmark::kMillisecond);

// A fitted 800 x 600 photo: 733 pixels stretched to 736 columns.
void BM_PackDotsStretched733x550(benchmark::State& state) {
    const zimu::DrawingSurface original = stripedSurface(733, 550);
    for (auto _ : state) {
        zimu::DrawingSurface surface = original;
        zimu::DotMatrix dots =
            zimu::PackDots(surface, zimu::PictureInkThreshold(50), zimu::WidthRounding::To16);
        benchmark::DoNotOptimize(dots.check);
    }
    state.SetItemsProcessed(state.iterations() * 736 * 550);
}
BENCHMARK(BM_PackDotsStretched733x550)->Unit(benchmark::kMillisecond);

// The packing figure: an 864 x 545 surface packed, against a plain copy of its pixels.
void BM_PackDots864x545(benchmark::State& state) {
    zimu::DrawingSurface surface = stripedSurface(864, 545);
    for (auto _ : state) {
        zimu::DotMatrix dots =
            zimu::PackDots(surface, zimu::PictureInkThreshold(50), zimu::WidthRounding::To16);
        benchmark::DoNotOptimize(dots.check);
    }
}
BENCHMARK(BM_PackDots864x545)->Unit(benchmark::kMicrosecond);

void BM_CopyPixels864x545(benchmark::State& state) {
    const zimu::DrawingSurface surface = stripedSurface(864, 545);
    const QImage& image = surface.image();
    std::vector<uchar> copy(static_cast<std::size_t>(image.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), image.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPixels864x545)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
