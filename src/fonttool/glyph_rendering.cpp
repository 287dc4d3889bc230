#include "fonttool/glyph_rendering.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "fonttool/character_set.h"
#include "fonttool/font_fallback.h"
#include "fonttool/font_library.h"
#include "graphics/ink_threshold.h"

namespace zimu {

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kHeiti = QStringLiteral("黑体");

bool IsLargeFont(const QString& family) {
    return family == QString::fromUtf16(kLargeFontName);
}

bool IsInk(QRgb pixel) {
    return ColourNumber(pixel) < kGlyphInkThreshold;
}

void Ink(QImage& image, int x, int y) {
    image.setPixel(x, y, qRgb(0, 0, 0));
}

void AddDecimalPoint(QImage& glyph) {
    for (int r = 13; r <= 15; ++r) {
        Ink(glyph, 12, r);
        // A stroke touching the point on its left is cut back so the point stands apart.
        if (ColourNumber(glyph.pixel(11, r)) < 0xD90000) {
            glyph.setPixel(11, r, qRgb(255, 255, 255));
            glyph.setPixel(12, r, qRgb(255, 255, 255));
        }
        Ink(glyph, 13, r);
        Ink(glyph, 14, r);
    }
}

void AddColon(QImage& glyph) {
    for (int r : {3, 4, 5, 10, 11, 12}) {
        Ink(glyph, 14, r);
        Ink(glyph, 15, r);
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

QImage RenderGlyph(int index, QChar character, const QString& chosenFamily, bool bold) {
    const GlyphRules rules = RulesForGlyph(index, chosenFamily, bold);
    const int s = rules.pixelSize;
    QImage surface(s, s, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        QFont font(InstalledFamilyFor(rules.family));
        font.setPixelSize(s);
        font.setBold(rules.bold);
        // A grey edge pixel would count as ink: dots are drawn black or not at all.
        font.setStyleStrategy(QFont::NoAntialias);
        QPainter painter(&surface);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The start is the top-left of the character cell, as the device's tools print.
        painter.drawText(QPoint(rules.x, rules.y + QFontMetrics(font).ascent()),
                         QString(character));
    }
    QImage glyph(rules.width, kGlyphRows, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    {
        QPainter painter(&glyph);
        painter.drawImage(QPoint(0, 0), surface);
    }
    switch (DecorationOf(index, character)) {
        case GlyphDecoration::DecimalPoint:
            AddDecimalPoint(glyph);
            break;
        case GlyphDecoration::Colon:
            AddColon(glyph);
            break;
        case GlyphDecoration::None:
            break;
    }
    return glyph;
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
