/*
 * Counts the rows a text takes in a fixed-width box by laying out each hard line with QTextLayout
 * and adding up its wrapped rows. QrTitleLines applies this at the QR title box's font size and
 * text width.
 */
#include "graphics/qr_title_lines.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include "graphics/text_lines.h"
#include "graphics/window_font.h"

namespace zimu {

int WrappedLineCount(const QString& text, const QFont& font, qreal textWidth) {
    const QStringList lines = SplitTextLines(text);
    if (!CanDrawText()) {
        return static_cast<int>(lines.size());
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal width = std::max<qreal>(1, textWidth);
    int count = 0;
    for (const QString& line : lines) {
        QTextLayout layout(line, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int shown = 0;
        // createLine gives an invalid line once all the text is placed, and each row must get its
        // width before the next one is made.
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            ++shown;
        }
        layout.endLayout();
        // An empty line makes no layout row but still takes a line in the box, so it counts as
        // one.
        count += std::max(1, shown);
    }
    return count;
}

int QrTitleLines(const QString& title) {
    if (!CanDrawText()) {
        // No fonts to measure with (WindowFont needs them too).
        return static_cast<int>(SplitTextLines(title).size());
    }
    QFont font = WindowFont();
    font.setPixelSize(kQrTitleFontPx);
    return WrappedLineCount(title, font, kQrTitleTextWidthPx);
}

}  // namespace zimu
