/*
 * Draws caption text black on white onto a surface sized for the device. CaptionPictureSize lays
 * the text out (vertical writing goes through VerticalLayout and puts each character in a
 * dotSize-wide cell), measures the widest line and rounds the columns up to a multiple of 8. The
 * rows are lines of bandHeight rows with gap rows between them. RenderCaption works out that same
 * size, refuses when text cannot be drawn, the dot size is below 1 or the character limits are
 * passed, then resets the surface. It draws each line on its own dotSize-high strip, stretches the
 * strip to bandHeight when the two differ, and paints it at its row plus the vertical shift.
 */
#include "graphics/caption_picture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/download_limits.h"
#include "graphics/fit_picture.h"
#include "graphics/text_lines.h"
#include "graphics/vertical_layout.h"

namespace zimu {

namespace {

constexpr int kColumnMultiple = 8;

// The caption's lines as drawn, one entry per text line.
struct CaptionLayout {
    QStringList lines;
    bool grid = false;  // vertical writing: every character in a dotSize-wide cell
    int bandHeight = 0;
    int gap = 0;
};

// Lines estimated above 2^20 dots are measured in 1024-character pieces.
constexpr qint64 kPieceMeasureFromDots = 1 << 20;
constexpr qsizetype kMeasurePieceChars = 1024;

CaptionLayout LayoutOf(const GlyphSettings& settings, const QString& text) {
    CaptionLayout layout;
    layout.grid = settings.verticalWriting;
    layout.lines = SplitTextLines(settings.verticalWriting ? VerticalLayout(text) : text);
    // A band is at least 1 row, and a negative increase or spacing counts as 0: dotSize 16 with
    // heightIncrease 4 gives 20-row bands.
    layout.bandHeight = std::max(settings.dotSize, 1) + std::max(settings.heightIncrease, 0);
    layout.gap = std::max(settings.lineSpacing, 0);
    return layout;
}

qint64 LineWidth(const QFontMetrics& metrics, const QString& line, bool grid, int dotSize) {
    if (grid) {
        // The grid counts code points, so a character stored as a surrogate pair still takes one
        // dotSize cell.
        return static_cast<qint64>(line.toUcs4().size()) * dotSize;
    }
    // A line far wider than any device shows is measured in pieces: Qt's own
    // measure of one run wraps around beyond some 33 million dots.
    if (static_cast<qint64>(line.size()) * dotSize > kPieceMeasureFromDots) {
        qint64 width = 0;
        for (qsizetype at = 0; at < line.size(); at += kMeasurePieceChars) {
            width += metrics.horizontalAdvance(line.mid(at, kMeasurePieceChars));
        }
        return width;
    }
    // Some glyphs reach past their advance; their ink must stay on the surface.
    return std::max<qint64>(metrics.horizontalAdvance(line),
                            metrics.boundingRect(line).right() + 1);
}

int ClampToInt(qint64 value) {
    // Widths or heights beyond the int range are reported as the int maximum.
    return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

// The baseline that centres the font's tallest ideograph and its Latin capitals and
// descenders in dotSize rows, the same for every caption in that font and size.
int BaselineOf(const QFontMetrics& metrics, int dotSize) {
    const QRect reference = metrics.tightBoundingRect(QStringLiteral("中Hg"));
    if (reference.isEmpty()) {
        // Fallback when the reference characters have no ink in this font: dotSize 16 puts the
        // baseline at 14.
        return dotSize * 7 / 8;
    }
    // top is negative above the baseline. For dotSize 16 and a reference 14 high with top -12: (16
    // - 14) / 2 + 12 = 13.
    return (dotSize - reference.height()) / 2 - reference.top();
}

QImage DrawLine(const QString& line, const QFont& font, const CaptionLayout& layout, int width,
                int dotSize) {
    // Each line is drawn on its own strip of the full width and dotSize rows, so ink above or
    // below the strip is cut off.
    QImage image(width, dotSize, QImage::Format_RGB32);
    image.fill(DrawingSurface::kBackground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(DrawingSurface::kInk));
    const QFontMetrics metrics(font);
    const int baseline = BaselineOf(metrics, dotSize);
    if (!layout.grid) {
        painter.drawText(QPoint(0, baseline), line);
        return image;
    }
    const QList<uint> characters = line.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t codePoint = characters[i];
        const QString character = QString::fromUcs4(&codePoint, 1);
        const int cellLeft = static_cast<int>(i) * dotSize;
        // Centres each character in its cell by its advance; a character wider than the cell
        // starts left of the cell.
        const int left = cellLeft + (dotSize - metrics.horizontalAdvance(character)) / 2;
        painter.drawText(QPoint(left, baseline), character);
    }
    return image;
}

}  // namespace

QSize CaptionPictureSize(const GlyphSettings& settings, const QString& text) {
    if (!CanDrawText()) {
        return {};
    }
    const CaptionLayout layout = LayoutOf(settings, text);
    const int dotSize = std::max(settings.dotSize, 1);
    const QFontMetrics metrics(SurfaceFont(settings.fontFamily, dotSize, settings.bold));
    qint64 widest = 0;
    for (const QString& line : layout.lines) {
        widest = std::max(widest, LineWidth(metrics, line, layout.grid, dotSize));
    }
    // At least 8 columns even for an empty line, otherwise rounded up: a widest line of 13 dots
    // gives 16.
    const qint64 columns = std::max<qint64>(
        kColumnMultiple, (widest + kColumnMultiple - 1) / kColumnMultiple * kColumnMultiple);
    const qint64 lineCount = layout.lines.size();
    // Three lines with 20-row bands and a 2-row gap give 3 x 20 + 2 x 2 = 64 rows.
    const qint64 rows = lineCount * layout.bandHeight + (lineCount - 1) * layout.gap;
    return {ClampToInt(columns), ClampToInt(rows)};
}

CaptionPicture RenderCaption(DrawingSurface& surface, const GlyphSettings& settings,
                             const QString& text) {
    CaptionPicture result;
    // The size is filled in first; when text cannot be drawn, CaptionPictureSize returns an empty
    // size and the refusal follows.
    result.size = CaptionPictureSize(settings, text);
    if (!CanDrawText()) {
        result.refusal = QString::fromUtf16(kSurfaceErrorText);
        return result;
    }
    // The size above counts a dotSize below 1 as 1, but drawing refuses it here.
    if (settings.dotSize < 1) {
        result.refusal = QStringLiteral("超过极限值");
        return result;
    }
    // A refusal from the character limits returns before the surface is touched.
    result.refusal = CheckCharacterLimits(result.size.width(), result.size.height());
    if (result.refusal) {
        return result;
    }
    if (!surface.reset(result.size.width(), result.size.height()) || surface.isEmpty()) {
        result.refusal = QString::fromUtf16(kSurfaceErrorText);
        return result;
    }
    const CaptionLayout layout = LayoutOf(settings, text);
    const QFont font = SurfaceFont(settings.fontFamily, settings.dotSize, settings.bold);
    QPainter painter(&surface.image());
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        QImage line =
            DrawLine(layout.lines[i], font, layout, result.size.width(), settings.dotSize);
        // A strip is only stretched when the band differs from dotSize, i.e. when heightIncrease
        // is positive.
        if (layout.bandHeight != settings.dotSize) {
            // Nearest-row stretching keeps every dot pure black or white.
            line = line.scaled(line.width(), layout.bandHeight, Qt::IgnoreAspectRatio,
                               Qt::FastTransformation);
        }
        // Line i starts i x (bandHeight + gap) rows down. verticalShift moves every line by the
        // same amount, and the painter cuts off whatever falls outside the surface.
        const int top = static_cast<int>(i) * (layout.bandHeight + layout.gap);
        painter.drawImage(QPoint(0, top + settings.verticalShift), line);
    }
    return result;
}

}  // namespace zimu
