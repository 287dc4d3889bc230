#include <gtest/gtest.h>

#include "common/gbk.h"

namespace zimu {
namespace {

TEST(Gbk, ChineseAndAsciiRoundTrip) {
    const QString text = QStringLiteral("串口COM1 波特率：115200BPS");
    const QByteArray bytes = EncodeGbk(text);
    // 串 = B4AE, 口 = BFDA, the full-width colon = A3BA.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("B4AEBFDA") + "COM1 "));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("A3BA")));
    EXPECT_EQ(DecodeGbk(bytes), text);
    EXPECT_TRUE(IsGbkEncodable(text));
}

TEST(Gbk, CodePage936Extras) {
    // GBK beyond GB2312 (the traditional 體) and the euro sign at 0x80.
    EXPECT_EQ(EncodeGbk(QStringLiteral("體")), QByteArray::fromHex("F377"));
    EXPECT_EQ(EncodeGbk(QStringLiteral("€")), QByteArray::fromHex("80"));
    EXPECT_EQ(DecodeGbk(QByteArray::fromHex("F37780")), QStringLiteral("體€"));
}

TEST(Gbk, UnencodableCharactersBecomeOneQuestionMarkEach) {
    // An emoji (outside the BMP), a Hangul syllable and a lone surrogate.
    const QString text = QStringLiteral("字") + QString::fromUcs4(U"\U0001F600") +
                         QStringLiteral("한") + QChar(0xD800) + QStringLiteral("幕");
    EXPECT_EQ(EncodeGbk(text), QByteArray::fromHex("D7D6") + "???" + QByteArray::fromHex("C4BB"));
    EXPECT_FALSE(IsGbkEncodable(text));
    // The same input always gives the same bytes.
    EXPECT_EQ(EncodeGbk(text), EncodeGbk(text));
    EXPECT_EQ(EncodeGbk(QString::fromUcs4(U"\U0001F600\U0001F600")), QByteArray("??"));
}

TEST(Gbk, InvalidBytesDecodeToOneReplacementEach) {
    const QChar bad = QChar::ReplacementCharacter;
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray::fromHex("41FF42"), QStringLiteral("A") + bad + QStringLiteral("B")},
        // A lead byte followed by a byte that cannot trail it: the second byte survives.
        {QByteArray::fromHex("8120D7D6"), QString(bad) + QStringLiteral(" 字")},
        // A lead byte cut off at the end.
        {QByteArray::fromHex("D7D6D7"), QStringLiteral("字") + bad},
        {QByteArray::fromHex("FFFF"), QString(2, bad)},
        {QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeGbk(c.bytes), c.expected) << c.bytes.toHex().constData();
    }
}

TEST(Gbk, LongTextCrossesConversionBuffers) {
    QString text;
    for (int i = 0; i < 3000; ++i) {
        text += QStringLiteral("字幕机ab");
    }
    const QByteArray bytes = EncodeGbk(text);
    EXPECT_EQ(bytes.size(), 3000 * 8);
    EXPECT_EQ(DecodeGbk(bytes), text);
}

// UTF-8 first: the UTF-8 of 中文 (E4 B8 AD E6 96 87) is also valid GBK (涓枃).
TEST(Gbk, Utf8FirstThenGbk) {
    EXPECT_EQ(DecodeUtf8OrGbk(QByteArray::fromHex("E4B8ADE69687")), QStringLiteral("中文"));
    EXPECT_EQ(DecodeUtf8OrGbk(QByteArray::fromHex("EFBBBFE4B8AD41")), QStringLiteral("中A"));
    EXPECT_EQ(DecodeUtf8OrGbk(QByteArray::fromHex("D6D0CEC40D0A41")), QStringLiteral("中文\r\nA"));
    EXPECT_EQ(DecodeUtf8OrGbk(QByteArray()), QString());
}

}  // namespace
}  // namespace zimu
