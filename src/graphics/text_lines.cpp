/*
 * Helpers for one-bit text on a drawing surface: a font without smoothing, a split at any line
 * end, and line-by-line drawing at fixed steps from a top offset.
 */
#include "graphics/text_lines.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

namespace zimu {

bool CanDrawText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont SurfaceFont(const QString& family, int sizePx, bool bold) {
    QFont font(family);
    font.setPixelSize(sizePx > 0 ? sizePx : 1);
    font.setBold(bold);
    // The device shows one-bit dots; grey edge pixels would all count as ink.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QStringList SplitTextLines(const QString& text) {
    // CR LF is tried first, so the pair counts as one break: "a\r\n\r\nb" gives "a", "" and "b".
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}

void DrawTextLines(DrawingSurface& surface, const QString& text, const QString& fontFamily,
                   int sizePx, bool bold, int firstTop, int lineGap) {
    if (sizePx < 1 || surface.isEmpty() || !CanDrawText()) {
        return;
    }
    const QFont font = SurfaceFont(fontFamily, sizePx, bold);
    const int ascent = QFontMetrics(font).ascent();
    QPainter painter(&surface.image());
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(DrawingSurface::kInk));
    const QStringList lines = SplitTextLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        // Each line steps by sizePx + lineGap from firstTop, so with size 16, gap 2 and top 4 the
        // second line (i = 1) starts at 22. drawText places text by its baseline, hence the ascent
        // is added.
        const int top = (sizePx + lineGap) * i + firstTop;
        painter.drawText(QPoint(0, top + ascent), lines[i]);
    }
}

}  // namespace zimu
