// The font library's generation (323 glyphs drawn by their rules, packed, the
// header text) against the same 323 characters drawn with bare QPainter calls
// into one QImage, apart and in pairs.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>

#include "fonttool/character_set.h"
#include "fonttool/font_fallback.h"
#include "fonttool/font_generation.h"
#include "fonttool/glyph_rendering.h"

namespace {

const QString kChosen = QStringLiteral("汉仪旗黑-55S");

// One surface, one painter; per glyph only the font and the text, as few calls as
// drawing these glyphs can take.
void DrawBare(const QString& text) {
    QImage image(24 * 16, 24 * 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (int n = 0; n < text.size(); ++n) {
        const zimu::GlyphRules rules = zimu::RulesForGlyph(n, kChosen, false);
        QFont font(zimu::InstalledFamilyFor(rules.family));
        font.setPixelSize(rules.pixelSize);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.drawText(QPoint(24 * (n % 16) + rules.x, 24 * (n / 16) + rules.y + 20),
                         QString(text.at(n)));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_GenerateFontLibrary(benchmark::State& state) {
    const QString text = zimu::DefaultCharacterText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zimu::GenerateFontLibrary(text, kChosen, false));
    }
}
BENCHMARK(BM_GenerateFontLibrary)->Unit(benchmark::kMillisecond);

void BM_BareQPainterGlyphs(benchmark::State& state) {
    const QString text = zimu::DefaultCharacterText();
    for (auto _ : state) {
        DrawBare(text);
    }
}
BENCHMARK(BM_BareQPainterGlyphs)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The two in turn, each generation followed by the bare drawing, each timed on this
// thread's CPU clock: a busy moment of a shared machine (other processes taking the
// core) slows neither, and what it does to the caches falls on both sides of a pair.
// The counter "ratio" is generation / bare drawing over the run.
void BM_GenerationOverBareDrawing(benchmark::State& state) {
    const QString text = zimu::DefaultCharacterText();
    double generation = 0;
    double bare = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        benchmark::DoNotOptimize(zimu::GenerateFontLibrary(text, kChosen, false));
        const double generated = ThreadCpuSeconds();
        DrawBare(text);
        generation += generated - start;
        bare += ThreadCpuSeconds() - generated;
    }
    state.counters["ratio"] = bare > 0 ? generation / bare : 0;
}
BENCHMARK(BM_GenerationOverBareDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
