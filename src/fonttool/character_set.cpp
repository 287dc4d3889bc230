/*
 * Builds the default character text from the digits, the letters, a blank, the symbols and the
 * Chinese characters, and strips line breaks from the box text. It counts glyph designs by pairing
 * each character with the mark its position gives it.
 */
#include "fonttool/character_set.h"

#include <QSet>

namespace zimu {

namespace {

// 83-130, in the device's order (83 "→", 109 "%", 110 "@", 118 "\", 121 "～", 130 "—").
const char16_t kSymbols[] = u"→←↑↓<>℃□■△▲°●≈≠＝≤≥±＋－×÷／∥√%@#￥$&*()\\|.～。，、；：？！…—";
const char16_t kChineseFirst[] =
    u"温湿角深长宽高厚浓密速照亮度纳微毫厘分米个十百千万亿兆帕公里海平立方亩顷升牛元克吨时间数量偏";
const char16_t kChineseSecond[] =
    u"压力强面体质安伏秒赫兹电流正负俯仰滚件包装共倾目标计划完成停止开始黑白返工不良经纬东西南北中"
    u"上下左右";

}  // namespace

QString DefaultCharacterText() {
    const QString digits = QStringLiteral("0123456789");
    const QString chinese = QString::fromUtf16(kChineseFirst) + QString::fromUtf16(kChineseSecond);
    // The Chinese text goes in twice: the second copy fills 227-322, after 30 digits, 52 letters,
    // the blank, 48 symbols and 96 Chinese characters.
    return digits + digits + digits + QStringLiteral("abcdefghijklmnopqrstuvwxyz") +
           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + QStringLiteral(" ") +
           QString::fromUtf16(kSymbols) + chinese + chinese;
}

QString GenerationText(const QString& boxText) {
    QString text = boxText;
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

GlyphDecoration DecorationOf(int index, QChar character) {
    // The decimal point depends on both the range and the character, but the colon only on the
    // range, so a non-digit at 20-29 also counts as a colon design.
    if (index >= 10 && index <= 19 && character >= u'0' && character <= u'9') {
        return GlyphDecoration::DecimalPoint;
    }
    if (index >= 20 && index <= 29) {
        return GlyphDecoration::Colon;
    }
    return GlyphDecoration::None;
}

int DistinctGlyphCount(const QString& text) {
    QSet<QString> designs;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The key is the character plus the decoration's enum value as a digit. For example "5" at
        // index 15 gives "51" and at index 5 gives "50", so the two count apart.
        designs.insert(QString(c) + QChar(u'0' + static_cast<int>(DecorationOf(i, c))));
    }
    return static_cast<int>(designs.size());
}

}  // namespace zimu
