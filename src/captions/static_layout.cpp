/*
 * Lays out a static caption for the font of mode 2 or 3. It drops one final CR LF, shortens runs
 * of line breaks, and wraps long lines at the font's width. It then measures lines, longest line,
 * scan lines and dot bytes, and keeps the wrapped text only when the dots fit the device buffer.
 */
#include "captions/static_layout.h"

#include <QList>

#include <algorithm>

namespace zimu {

namespace {

// One font's geometry: how many characters fit a line and how their dots count in bytes.
struct FontCell {
    int charactersPerLine;
    int lineHeight;  // scan lines
    int cellBytes;   // dots of one character cell
    int rowBytes;    // bytes of one scan line of one character
};

// Large cell: 48 x 48 dots is 288 bytes and 6 bytes a scan line; small cell: 32 x 32 dots is 128
// bytes and 4 bytes a scan line.
constexpr FontCell kLargeCell{16, 48, 288, 6};
constexpr FontCell kSmallCell{24, 32, 128, 4};

const QString kLineBreak = QStringLiteral("\r\n");

// Runs of two to four line breaks become one (five become two).
QString ShortenBreakRuns(QString text) {
    const QString doubleBreak = kLineBreak + kLineBreak;
    for (int pass = 0; pass < 2; ++pass) {
        text.replace(doubleBreak, kLineBreak);
    }
    return text;
}

struct Wrapped {
    QString text;
    // Starts with one empty line, so empty text lays out as one line of length 0.
    QList<int> lineLengths{0};
};

Wrapped Wrap(const QString& text, int charactersPerLine) {
    Wrapped out;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // A CR alone or a CR LF makes one break; an LF without a CR before it counts as a
        // character.
        if (c == u'\r') {
            out.text += kLineBreak;
            out.lineLengths.append(0);
            if (i + 1 < size && text.at(i + 1) == u'\n') {
                ++i;
            }
            continue;
        }
        // A character outside the basic plane is one character of two halves.
        const qsizetype units =
            c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        // The wrap happens before a character is added, so 17 characters in mode 2 give lines of
        // 16 and 1, and a full line followed by CR adds no empty line.
        if (out.lineLengths.back() == charactersPerLine) {
            out.text += kLineBreak;
            out.lineLengths.append(0);
        }
        out.text += text.mid(i, units);
        ++out.lineLengths.back();
        i += units - 1;
    }
    return out;
}

}  // namespace

StaticLayout LayoutStaticText(const QString& text, int mode, int lineSpacing) {
    const FontCell& cell = mode == 3 ? kSmallCell : kLargeCell;
    QString trimmed = text;
    // Only one final CR LF is dropped; any earlier breaks are left for ShortenBreakRuns.
    if (trimmed.size() > 1 && trimmed.endsWith(kLineBreak)) {
        trimmed.chop(kLineBreak.size());
    }
    const Wrapped wrapped = Wrap(ShortenBreakRuns(trimmed), cell.charactersPerLine);

    StaticLayout layout;
    layout.lines = static_cast<int>(wrapped.lineLengths.size());
    layout.longestLine = *std::max_element(wrapped.lineLengths.begin(), wrapped.lineLengths.end());
    // Widened to long long so the dot-byte products cannot overflow int.
    const long long lines = layout.lines;
    const long long longest = layout.longestLine;
    // For mode 2 with 3 lines, longest 10 and spacing 4: 48*3 + 4*2 = 152 scan lines, and 3*10*288
    // + 2*4*10*6 = 9120 dot bytes.
    layout.scanLines = static_cast<int>(cell.lineHeight * lines + lineSpacing * (lines - 1));
    layout.dotBytes =
        lines * longest * cell.cellBytes + (lines - 1) * lineSpacing * longest * cell.rowBytes;
    // Exceeding the scan lines only sets the flag; the text is kept whenever the dots fit.
    layout.tooManyScanLines = layout.scanLines > kMaxStaticScanLines;
    if (layout.dotBytes <= kStaticCaptionBufferBytes) {
        layout.text = wrapped.text;
    }
    return layout;
}

QString ScanLineWarning() {
    return QStringLiteral("输入的字符加上行距结果扫描线大于480，请调整输入字符行数或行距");
}

QString BufferRefusal() {
    return QStringLiteral("输入的字符加上行距所占的点阵数据超出设备缓存容量，请调整输入字符或行距");
}

}  // namespace zimu
