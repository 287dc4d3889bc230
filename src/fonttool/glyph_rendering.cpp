#include "fonttool/glyph_rendering.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "fonttool/character_set.h"
#include "fonttool/font_fallback.h"
#include "fonttool/font_library.h"
#include "graphics/ink_row.h"
#include "graphics/ink_threshold.h"

namespace zimu {

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kHeiti = QStringLiteral("黑体");
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
// The surface holds the largest character (30 pixels, started up to 6 dots right or
// 3 up) with this margin all round: Qt blits a glyph that crosses the surface's edge
// the slow way.
constexpr int kMargin = 8;
constexpr int kSurfaceSide = 48;

bool IsLargeFont(const QString& family) {
    return family == QString::fromUtf16(kLargeFontName);
}

bool IsInk(QRgb pixel) {
    return ColourNumber(pixel) < kGlyphInkThreshold;
}

// Row y of the glyph's dots on the surface: its dot (0, 0) is the surface's
// (margin, margin).
QRgb* GlyphRow(QImage& surface, int y) {
    return reinterpret_cast<QRgb*>(surface.scanLine(kMargin + y)) + kMargin;
}
const QRgb* GlyphRow(const QImage& surface, int y) {
    return reinterpret_cast<const QRgb*>(surface.constScanLine(kMargin + y)) + kMargin;
}

// The marks, dot by dot, as the device maker's tool sets them.
void AddDecimalPoint(QImage& surface) {
    for (int r = 13; r <= 15; ++r) {
        QRgb* row = GlyphRow(surface, r);
        row[12] = kBlack;
        // A stroke touching the point on its left is cut back so the point stands apart.
        if (ColourNumber(row[11]) < 0xD90000) {
            row[11] = kWhite;
            row[12] = kWhite;
        }
        row[13] = kBlack;
        row[14] = kBlack;
    }
}

void AddColon(QImage& surface) {
    for (int r : {3, 4, 5, 10, 11, 12}) {
        QRgb* row = GlyphRow(surface, r);
        row[14] = kBlack;
        row[15] = kBlack;
    }
}

}  // namespace

GlyphRules RulesForGlyph(int n, const QString& chosenFamily, bool bold) {
    GlyphRules rules;
    const bool large = IsLargeFont(chosenFamily);
    if (n <= 83) {
        rules.pixelSize = 22;
    } else if (n <= 130) {
        rules.pixelSize = 18;
    } else if (n <= 226) {
        rules.pixelSize = 16;
    } else {
        rules.pixelSize = large ? 30 : 24;
    }
    rules.x = (n >= 83 && n <= 112) ? -1 : 1;
    switch (n) {
        case 39:  // "j"
            rules.x = 6;
            break;
        case 42:  // "m"
            rules.x = 0;
            break;
        case 68:  // "M"
            rules.x = 0;
            rules.pixelSize = 20;
            break;
        case 78:  // "W"
            rules.x = 0;
            rules.pixelSize = 18;
            break;
        case 109:  // "%"
        case 110:  // "@"
            rules.x = 2;
            rules.pixelSize = 22;
            break;
        case 121:  // "～"
            rules.x = 1;
            rules.pixelSize = 16;
            break;
        case 129:  // "…"
            rules.x = -1;
            break;
        default:
            break;
    }
    if (n <= 83) {
        rules.family = kArial;
        rules.y = -3;
    } else if (n <= 130) {
        rules.family = kHeiti;
    } else if (n <= 226) {
        rules.family = QString::fromUtf16(kLargeFontName);
        rules.bold = bold;
    } else {
        rules.family = chosenFamily;
        rules.bold = bold;
        rules.y = large ? -3 : 0;
    }
    rules.width = GlyphWidth(n);
    return rules;
}

GlyphDrawer::GlyphDrawer()
    : surface_(kSurfaceSide, kSurfaceSide, QImage::Format_RGB32),
      painter_(std::make_unique<QPainter>()) {
    surface_.fill(kWhite);
    painter_->begin(&surface_);
    painter_->setPen(Qt::black);
}

GlyphDrawer::~GlyphDrawer() {
    painter_->end();
}

const GlyphDrawer::DrawingFont& GlyphDrawer::fontFor(const GlyphRules& rules) {
    for (const DrawingFont& known : fonts_) {
        if (known.pixelSize == rules.pixelSize && known.bold == rules.bold &&
            known.family == rules.family) {
            return known;
        }
    }
    DrawingFont made;
    made.family = rules.family;
    made.pixelSize = rules.pixelSize;
    made.bold = rules.bold;
    made.font = QFont(InstalledFamilyFor(rules.family));
    made.font.setPixelSize(rules.pixelSize);
    made.font.setBold(rules.bold);
    // A grey edge pixel would count as ink: dots are drawn black or not at all.
    made.font.setStyleStrategy(QFont::NoAntialias);
    made.ascent = QFontMetrics(made.font).ascent();
    fonts_.push_back(std::move(made));
    return fonts_.back();
}

void GlyphDrawer::draw(int index, QChar character, const QString& chosenFamily, bool bold) {
    const GlyphRules rules = RulesForGlyph(index, chosenFamily, bold);
    const DrawingFont& font = fontFor(rules);
    width_ = rules.width;
    // The device maker's tool prints on an s x s surface and then cuts it to the
    // glyph's cell: the dots kept are the part of both.
    const int s = rules.pixelSize;
    kept_ = QSize(std::min(s, width_), std::min(s, kGlyphRows));
    // Only these dots are ever read: what earlier glyphs left around them stays.
    for (int y = 0; y < kept_.height(); ++y) {
        std::fill_n(GlyphRow(surface_, y), kept_.width(), kWhite);
    }
    painter_->setFont(font.font);
    // The start is the top-left of the character cell, as the device's tools print.
    painter_->drawText(QPoint(kMargin + rules.x, kMargin + rules.y + font.ascent),
                       QString(character));
    // The marks lie in the 16 x 16 dots at the top left, which every digit's 22-dot
    // drawing keeps.
    switch (DecorationOf(index, character)) {
        case GlyphDecoration::DecimalPoint:
            AddDecimalPoint(surface_);
            break;
        case GlyphDecoration::Colon:
            AddColon(surface_);
            break;
        case GlyphDecoration::None:
            break;
    }
}

QImage GlyphDrawer::glyph() const {
    QImage glyph(width_, kGlyphRows, QImage::Format_RGB32);
    glyph.fill(kWhite);
    for (int y = 0; y < kept_.height(); ++y) {
        std::copy_n(GlyphRow(surface_, y), kept_.width(),
                    reinterpret_cast<QRgb*>(glyph.scanLine(y)));
    }
    return glyph;
}

void GlyphDrawer::pack(char* out) const {
    const int bytesPerRow = width_ / 8;
    // Rows and columns beyond the kept dots are the white the cut added.
    std::fill_n(out, bytesPerRow * kGlyphRows, '\0');
    const InkRowKernel kernel = FastestInkRowKernel();
    for (int y = 0; y < kept_.height(); ++y) {
        PackInkRow(kernel, GlyphRow(surface_, y), kept_.width(), InkThreshold{kGlyphInkThreshold},
                   reinterpret_cast<std::uint8_t*>(out + y * bytesPerRow));
    }
}

QImage RenderGlyph(int index, QChar character, const QString& chosenFamily, bool bold) {
    GlyphDrawer drawer;
    drawer.draw(index, character, chosenFamily, bold);
    return drawer.glyph();
}

QByteArray PackGlyph(const QImage& glyph) {
    const int bytesPerRow = (glyph.width() + 7) / 8;
    QByteArray bytes(static_cast<qsizetype>(bytesPerRow) * glyph.height(), '\0');
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (IsInk(glyph.pixel(x, y))) {
                bytes[y * bytesPerRow + x / 8] = static_cast<char>(
                    static_cast<quint8>(bytes[y * bytesPerRow + x / 8]) | (0x80 >> (x % 8)));
            }
        }
    }
    return bytes;
}

}  // namespace zimu
