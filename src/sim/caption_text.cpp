#include "sim/caption_text.h"

#include <QStringList>

#include <algorithm>

#include "common/gbk.h"

namespace zimu::sim {

namespace {

constexpr char kLineBreak = '\xFF';
constexpr quint8 kFirstLeadByte = 0x81;
constexpr int kExcerptLength = 40;

}  // namespace

QString CaptionText(const QByteArray& bytes) {
    // FF is never part of a GBK code (lead and trail bytes end at FE), so the
    // lines can be split before decoding.
    QStringList lines;
    for (const QByteArray& line : bytes.split(kLineBreak)) {
        lines.append(DecodeGbk(line));
    }
    return lines.join(QLatin1Char('\n'));
}

QString CaptionExcerpt(const QByteArray& bytes) {
    const QString text = CaptionText(bytes);
    const QString shown =
        text.size() > kExcerptLength ? text.left(kExcerptLength) + QStringLiteral("...") : text;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

CaptionLayout CaptionLayoutOf(const QByteArray& bytes) {
    CaptionLayout layout;
    int current = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == kLineBreak) {
            layout.lines += 1;
            current = 0;
            continue;
        }
        if (static_cast<quint8>(bytes.at(i)) >= kFirstLeadByte && i + 1 < bytes.size()) {
            ++i;
        }
        current += 1;
        layout.longestLine = std::max(layout.longestLine, current);
    }
    return layout;
}

}  // namespace zimu::sim
