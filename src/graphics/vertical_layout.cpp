/*
 * Rewrites lines as vertical columns read right to left. Each line becomes code points, is padded
 * to the longest, and is widened to full-width when it holds a double-byte character. Row k then
 * gathers the k-th code point of every line, last line first.
 */
#include "graphics/vertical_layout.h"

#include <algorithm>

#include "common/gbk.h"
#include "graphics/text_lines.h"

namespace zimu {

namespace {

constexpr char32_t kBlank = U' ';
constexpr char32_t kFullWidthBlank = U'\u3000';
// Printable ASCII '!'..'~' has its full-width form at this distance.
constexpr char32_t kFullWidthOffset = 0xFEE0;

char32_t ToFullWidth(char32_t c) {
    if (c == kBlank) {
        return kFullWidthBlank;
    }
    if (c >= U'!' && c <= U'~') {
        // 'A' (U+0041) becomes U+FF21; characters outside '!'..'~', full-width ones included, stay
        // as they are.
        return c + kFullWidthOffset;
    }
    return c;
}

QString FromCodePoints(const QList<char32_t>& codePoints) {
    return QString::fromUcs4(codePoints.constData(), codePoints.size());
}

QList<char32_t> CodePointsOf(const QString& text) {
    QList<char32_t> codePoints;
    for (const uint c : text.toUcs4()) {
        codePoints.append(static_cast<char32_t>(c));
    }
    return codePoints;
}

bool HoldsDoubleByteCharacter(const QList<char32_t>& line) {
    // More encoded bytes than code points means at least one character took two bytes in code page
    // 936.
    return EncodeGbk(FromCodePoints(line)).size() > line.size();
}

}  // namespace

QString VerticalLayout(const QStringList& displayLines) {
    QList<QList<char32_t>> lines;
    qsizetype longest = 0;
    for (const QString& line : displayLines) {
        lines.append(CodePointsOf(line));
        longest = std::max(longest, lines.back().size());
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QList<char32_t>& chars = lines[i];
        // Padding comes before the check, so the pad blanks of a wide line become full-width
        // blanks too.
        chars.resize(longest, kBlank);
        if (HoldsDoubleByteCharacter(chars)) {
            std::transform(chars.begin(), chars.end(), chars.begin(), ToFullWidth);
        }
    }
    QStringList rows;
    for (qsizetype k = 0; k < longest; ++k) {
        QList<char32_t> row;
        // Walking i downwards puts the last line in the leftmost column: lines "ab" and "c" give
        // rows "ca" and " b".
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            row.append(lines[i][k]);
        }
        rows.append(FromCodePoints(row));
    }
    return rows.join(QStringLiteral("\r\n"));
}

QString VerticalLayout(const QString& text) {
    return VerticalLayout(SplitTextLines(text));
}

}  // namespace zimu
