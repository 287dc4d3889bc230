/*
 * Draws the code map. CodeMapBase paints the grid and the hex labels, DrawCodeMap then sets one
 * pixel for each ink dot of every glyph in its cell, and CodeMapFileBytes encodes the image as
 * BMP. Every glyph is read through the editor's 16 x 24 view, so the large glyphs are drawn from
 * the small glyph 96 codes earlier.
 */
#include "fonttool/code_map.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "fonttool/font_fallback.h"

namespace zimu {

namespace {

constexpr int kWidth = 410;
constexpr int kHeight = 530;
constexpr int kPitch = 24;
constexpr int kGlyphOrigin = 28;
constexpr int kMapGlyphs = 323;
constexpr int kLargeRepeatDistance = 96;

void DrawGlyph(QImage& map, const FontLibrary& library, int source, int n, QRgb colour) {
    // Reads the bytes of glyph source but places them in cell n. A source whose 48 bytes run past
    // the end of the image is skipped whole.
    const qsizetype offset = static_cast<qsizetype>(kSmallGlyphBytes) * source;
    if (!library.holdsEditorGlyph(source)) {
        return;
    }
    const int left = kGlyphOrigin + kPitch * (n % 16);
    const int top = kGlyphOrigin + kPitch * (n / 16);
    for (int row = 0; row < kGlyphRows; ++row) {
        for (int column = 0; column < 16; ++column) {
            // Two bytes a row: column / 8 picks the byte and 0x80 >> (column % 8) the bit, e.g.
            // column 11 is byte 1 with mask 0x10.
            const std::uint8_t byte = library.byteAt(offset + 2 * row + column / 8);
            if ((byte & (0x80 >> (column % 8))) != 0 && left + column < kWidth &&
                top + row < kHeight) {
                map.setPixel(left + column, top + row, colour);
            }
        }
    }
}

}  // namespace

QImage CodeMapBase() {
    QImage map(kWidth, kHeight, QImage::Format_RGB32);
    map.fill(Qt::white);
    QPainter painter(&map);
    painter.setPen(QPen(Qt::black, 1));
    // Lines at 0, 24 ... 408 across and 0 ... 528 down give 17 columns and 22 rows of cells.
    for (int x = 0; x <= 408; x += kPitch) {
        painter.drawLine(x, 0, x, 528);
    }
    for (int y = 0; y <= 528; y += kPitch) {
        painter.drawLine(0, y, 408, y);
    }
    QFont font(InstalledFamilyFor(QStringLiteral("Arial")));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::red);
    const int ascent = QFontMetrics(font).ascent();
    for (int c = 0; c < 16; ++c) {
        painter.drawText(QPoint(32 + kPitch * c, 3 + ascent), QString::number(c, 16).toUpper());
    }
    // Rows 0-20 are labelled, as two upper-case hex digits, "00" to "14".
    for (int r = 0; r <= 20; ++r) {
        painter.drawText(QPoint(3, 26 + kPitch * r + ascent),
                         QStringLiteral("%1").arg(r, 2, 16, QLatin1Char('0')).toUpper());
    }
    return map;
}

QImage DrawCodeMap(const FontLibrary& library) {
    QImage map = CodeMapBase();
    for (int n = 0; n < kMapGlyphs; ++n) {
        if (n < kSmallGlyphCount) {
            DrawGlyph(map, library, n, n, qRgb(0, 0, 0));
        } else {
            // n - 96 maps each large code back to the small glyph of the same character, e.g. 227
            // to 131, which is drawn in blue.
            DrawGlyph(map, library, n - kLargeRepeatDistance, n, qRgb(0, 0, 255));
        }
    }
    return map;
}

QByteArray CodeMapFileBytes(const QImage& map) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named here, so the bytes are BMP whatever file name they are later saved
    // under.
    map.save(&buffer, "BMP");
    return bytes;
}

}  // namespace zimu
