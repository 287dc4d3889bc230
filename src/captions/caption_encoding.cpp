/*
 * Turns caption text into the device's character codes. Both encoders trim trailing blanks and
 * line breaks, then map each character through CharacterBytes. The static encoder first turns each
 * CR LF into the ㄅ marker, whose code it then sends as the line end. The normalising functions
 * give every caption the CR LF line breaks that the encoders expect.
 */
#include "captions/caption_encoding.h"

#include <QList>

#include "common/gbk.h"

namespace zimu {

namespace {

constexpr char kFullWidthPrefix = '\xA3';
const QByteArray kFullWidthSpace("\xA1\xA1", 2);
const QByteArray kLineBreakHalf("\xA1", 1);
const QByteArray kFullWidthQuestionMark("\xA3\xBF", 2);
const QByteArray kStaticLineBreakCode("\xA8\xC5", 2);  // "ㄅ"
const QByteArray kStaticLineEnd("\xFF", 1);
const QString kStaticLineBreakMarker = QStringLiteral("ㄅ");

bool IsTrimmedAtEnd(QChar c) {
    return c == u' ' || c == u'\r' || c == u'\n';
}

QString TrimEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsTrimmedAtEnd(text.at(end - 1))) {
        --end;
    }
    return end == 0 ? text : text.left(end);
}

QByteArray CharacterBytes(char32_t code) {
    if (code == U' ' || code == U'\t') {
        return kFullWidthSpace;
    }
    if (code == U'\r' || code == U'\n') {
        return kLineBreakHalf;
    }
    if (code <= 0x10) {
        return {};
    }
    if (code <= 0x7F) {
        QByteArray bytes(1, kFullWidthPrefix);
        // For example, 'A' (0x41) becomes A3 C1.
        bytes.append(static_cast<char>(code + 0x80));
        return bytes;
    }
    const QByteArray gbk = EncodeGbk(QString::fromUcs4(&code, 1));
    // Any result other than exactly two bytes gives the question mark.
    return gbk.size() == 2 ? gbk : kFullWidthQuestionMark;
}

// The trimmed text's characters, each as its bytes on the wire.
QList<QByteArray> EncodeCharacters(const QString& text) {
    QList<QByteArray> characters;
    for (const char32_t code : TrimEnd(text).toUcs4()) {
        characters.append(CharacterBytes(code));
    }
    return characters;
}

}  // namespace

QByteArray EncodeScrollText(const QString& text) {
    QByteArray bytes;
    for (const QByteArray& character : EncodeCharacters(text)) {
        bytes.append(character);
    }
    return bytes;
}

QByteArray EncodeStaticText(const QString& laidOutText) {
    QString text = laidOutText;
    // The marker replaces CR LF before trimming, so a trailing CR LF is not trimmed and the bytes
    // end with FF. A lone CR or LF left over still goes out as A1.
    text.replace(QStringLiteral("\r\n"), kStaticLineBreakMarker);
    QByteArray bytes;
    for (const QByteArray& character : EncodeCharacters(text)) {
        bytes.append(character == kStaticLineBreakCode ? kStaticLineEnd : character);
    }
    return bytes;
}

bool CheckScrollLength(const QString& text) {
    // Integer division: 4001 bytes count as 2000 characters and pass, while 4002 bytes count as
    // 2001 and fail.
    return EncodeScrollText(text).size() / 2 <= kMaxScrollCharacters;
}

QString CaptionWithCrLf(QString text) {
    // CR LF becomes LF first, so the next step does not treat its CR as a lone one. In the other
    // order, "a\r\nb" would get two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString NormaliseCaptionText(QString text) {
    // What the editor's plain text turns these into.
    text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    // The separators become LF before CaptionWithCrLf runs, so they also end up as CR LF.
    return CaptionWithCrLf(std::move(text));
}

}  // namespace zimu
