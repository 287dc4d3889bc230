#include "fonttool/header_text.h"

#include "common/gbk.h"
#include "fonttool/font_library.h"

namespace zimu {

namespace {

constexpr int kItemsPerLine = 24;
const QString kLineEnd = QStringLiteral("\r\n");

QString Head() {
    return QStringLiteral("uc8 Zk16_9100K[]={") + kLineEnd;
}

void AppendItem(QString& text, quint8 byte) {
    static const char digits[] = "0123456789ABCDEF";
    text += QStringLiteral("0x");
    text += QChar(digits[byte >> 4]);
    text += QChar(digits[byte & 0x0F]);
    text += u',';
}

}  // namespace

QString GlyphHeaderText(const QByteArray& image, const QString& characterText) {
    QString text = Head();
    text.reserve(image.size() * 5 + characterText.size() * 16);
    for (int n = 0; n < characterText.size(); ++n) {
        const qsizetype offset = GlyphOffset(n);
        const int count = GlyphByteCount(n);
        for (int i = 0; i < count && offset + i < image.size(); ++i) {
            AppendItem(text, static_cast<quint8>(image.at(offset + i)));
            if ((i + 1) % kItemsPerLine == 0) {
                if (i + 1 == kSmallGlyphBytes) {
                    text += QStringLiteral("//") + characterText.at(n) + u'[' + QString::number(n) +
                            u']';
                }
                text += kLineEnd;
            }
        }
    }
    text += QStringLiteral("};");
    return text;
}

QString PlainHeaderText(const QByteArray& image) {
    QString text = Head();
    text.reserve(image.size() * 5 + image.size() / 12 + 32);
    for (qsizetype i = 0; i < image.size(); ++i) {
        AppendItem(text, static_cast<quint8>(image.at(i)));
        if ((i + 1) % kItemsPerLine == 0) {
            text += kLineEnd;
        }
    }
    text += QStringLiteral("};");
    return text;
}

QByteArray HeaderFileBytes(const QString& text) {
    return EncodeGbk(text);
}

}  // namespace zimu
