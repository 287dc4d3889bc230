// Caption text to the bytes of the built-in fonts: full-width ASCII, line breaks,
// trailing blanks, the static line end FF, the length limit and the characters
// that have no byte form of their own.
#include <gtest/gtest.h>

#include "captions/caption_encoding.h"

namespace zimu {
namespace {

QString Repeated(const QString& text, int times) {
    return text.repeated(times);
}

struct EncodingCase {
    const char16_t* text;
    const char* scrollHex;
    const char* staticHex;
};

TEST(CaptionEncoding, ScrollAndStaticBytes) {
    const EncodingCase cases[] = {
        // A, B, a blank, 中.
        {u"AB 中", "A3C1A3C2A1A1D6D0", "A3C1A3C2A1A1D6D0"},
        // Trailing blanks and the line break are dropped; a static caption's line
        // break is its line end, so the blanks before it stay.
        {u"abc  \r\n", "A3E1A3E2A3E3", "A3E1A3E2A3E3A1A1A1A1FF"},
        // Two lines: a full-width space between them when scrolling, FF when static.
        {u"中文\r\n字幕", "D6D0CEC4A1A1D7D6C4BB", "D6D0CEC4FFD7D6C4BB"},
        // Nothing but blanks is not trimmed away.
        {u"  ", "A1A1A1A1", "A1A1A1A1"},
        // Leading blanks and a trailing full-width space stay.
        {u" 1\u3000", "A1A1A3B1A1A1", "A1A1A3B1A1A1"},
        // A lone CR or LF inside the text is one byte A1.
        {u"A\rB\nC", "A3C1A1A3C2A1A3C3", "A3C1A1A3C2A1A3C3"},
        // A typed "ㄅ" is a line end of a static caption.
        {u"中ㄅ文", "D6D0A8C5CEC4", "D6D0FFCEC4"},
        // 皑 爬 = B0 A8 C5 C0: the A8 C5 across two characters is no line end.
        {u"皑爬", "B0A8C5C0", "B0A8C5C0"},
        // A line break that survived the layout ends the static caption with FF.
        {u"AB\r\n", "A3C1A3C2", "A3C1A3C2FF"},
        // The last ASCII codes: ~ and DEL.
        {u"~\u007F", "A3FEA3FF", "A3FEA3FF"},
    };
    for (const EncodingCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(EncodeScrollText(text).toHex().toUpper(), QByteArray(c.scrollHex));
        EXPECT_EQ(EncodeStaticText(text).toHex().toUpper(), QByteArray(c.staticHex));
    }
}

TEST(CaptionEncoding, CharactersWithoutAByteFormOfTheirOwn) {
    const struct {
        QString text;
        const char* hex;
    } cases[] = {
        // A tab is a full-width space, also at the end (it is not trimmed).
        {QStringLiteral("A\tB\t"), "A3C1A1A1A3C2A1A1"},
        // Other control characters are dropped.
        {QStringLiteral("A") + QChar(0x01) + QChar(0x10) + QChar(0x00) + QStringLiteral("B"),
         "A3C1A3C2"},
        {QString(QChar(0x0F)), ""},
        // From 0x11 on they are ASCII codes like any other.
        {QString(QChar(0x11)) + QChar(0x1B), "A391A39B"},
        // The euro sign (one byte 80 in code page 936) and what code page 936 cannot
        // hold become the full-width question mark, as a typed "?" does.
        {QStringLiteral("€"), "A3BF"},
        {QStringLiteral("A😀B"), "A3C1A3BFA3C2"},
        {QString(QChar(0xD800)) + QStringLiteral("B"), "A3BFA3C2"},
        {QStringLiteral("?"), "A3BF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(EncodeScrollText(c.text).toHex().toUpper(), QByteArray(c.hex));
        EXPECT_EQ(EncodeStaticText(c.text).toHex().toUpper(), QByteArray(c.hex));
    }
}

TEST(CaptionEncoding, ScrollLengthLimit) {
    EXPECT_TRUE(CheckScrollLength(Repeated(QStringLiteral("中"), 2000)));
    EXPECT_FALSE(CheckScrollLength(Repeated(QStringLiteral("中"), 2001)));
    // 4001 bytes: the odd byte does not count.
    EXPECT_TRUE(CheckScrollLength(QStringLiteral("\r") + Repeated(QStringLiteral("中"), 2000)));
    // ASCII is sent full width: 2001 letters are 2001 characters.
    EXPECT_FALSE(CheckScrollLength(Repeated(QStringLiteral("A"), 2001)));
    // Trailing blanks are not sent, so they do not count.
    EXPECT_TRUE(CheckScrollLength(Repeated(QStringLiteral("中"), 2000) +
                                  Repeated(QStringLiteral(" "), 50)));
}

// Whatever line ends the text came with (an editor's LF, a file's CR LF, a lone CR),
// the caption has CR LF.
TEST(CaptionEncoding, LineBreaksBecomeCrLf) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"A\nB", "A\r\nB"},
                 {"A\r\nB\r\n", "A\r\nB\r\n"},
                 {"A\rB", "A\r\nB"},
                 {"\n\r\n\r", "\r\n\r\n\r\n"},
                 {"AB", "AB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CaptionWithCrLf(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
}

// The characters the window's editor turns into others come out so from zimu-cli's
// words and files too: the same text, the same bytes.
TEST(CaptionEncoding, NormalisedAsTheEditorGivesItsText) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"A\u00A0B", u"A B"},
                 {u"A\u2028B\u2029C", u"A\r\nB\r\nC"},
                 {u"A\nB\rC\r\n", u"A\r\nB\r\nC\r\n"},
                 {u"\u00A0", u" "},
                 {u"中\u3000文", u"中\u3000文"}};  // the full-width space stays
    for (const auto& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(NormaliseCaptionText(in), QString::fromUtf16(c.out)) << in.toStdString();
        // Normalising twice changes nothing.
        EXPECT_EQ(NormaliseCaptionText(NormaliseCaptionText(in)), QString::fromUtf16(c.out));
    }
    EXPECT_EQ(EncodeStaticText(NormaliseCaptionText(QString::fromUtf16(u"A\u00A0B\u2029C"))),
              QByteArray::fromHex("A3C1A1A1A3C2FFA3C3"));
}

}  // namespace
}  // namespace zimu
