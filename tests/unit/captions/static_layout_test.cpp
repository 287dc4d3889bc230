// Static captions laid out in lines of the built-in fonts: wrapping, runs of line
// breaks, the 480-scan-line warning and the device buffer of 33152 bytes.
#include <QStringList>

#include <gtest/gtest.h>

#include "captions/caption_encoding.h"
#include "captions/static_layout.h"

namespace zimu {
namespace {

// Joins count copies of line with CRLF and puts no break after the last copy, so the text keeps
// exactly count lines. A trailing break would be dropped by the layout anyway, as the "AB\r\n"
// case below shows.
QString Lines(int count, const QString& line) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        out << line;
    }
    return out.join(QStringLiteral("\r\n"));
}

// Mode 2 wraps after 16 characters and mode 3 after 24. So 17 A's become a line of 16 and a line
// of one, with longestLine 16.
TEST(StaticLayout, WrapsAtTheFontsLineLength) {
    const StaticLayout large = LayoutStaticText(QString(17, u'A'), 2, 5);
    ASSERT_TRUE(large.text);
    EXPECT_EQ(*large.text, QString(16, u'A') + QStringLiteral("\r\nA"));
    EXPECT_EQ(large.lines, 2);
    EXPECT_EQ(large.longestLine, 16);

    const StaticLayout small = LayoutStaticText(QString(25, u'中'), 3, 0);
    ASSERT_TRUE(small.text);
    EXPECT_EQ(*small.text, QString(24, u'中') + QStringLiteral("\r\n中"));

    // A character outside the basic plane counts once.
    const QString emoji = QStringLiteral("😀");
    // Each emoji is two UTF-16 units, so 17 of them are 34 units. The wrap still falls after the
    // 16th emoji and never between the two halves of one.
    const StaticLayout wide = LayoutStaticText(emoji.repeated(17), 2, 0);
    ASSERT_TRUE(wide.text);
    EXPECT_EQ(*wide.text, emoji.repeated(16) + QStringLiteral("\r\n") + emoji);

    // A line that ends with its 16th character does not wrap again at its break.
    const StaticLayout full = LayoutStaticText(QString(16, u'B') + QStringLiteral("\r\nC"), 2, 0);
    EXPECT_EQ(*full.text, QString(16, u'B') + QStringLiteral("\r\nC"));
    EXPECT_EQ(full.lines, 2);
}

// Each case gives the typed text, the text the layout makes of it, and the hex EncodeStaticText
// makes of that layout. In the hex, A and B take two bytes each and every break left in the layout
// is one FF, so the hex mirrors laidOut. A single trailing break is dropped, runs of two to four
// breaks become one, and a run of five becomes two.
TEST(StaticLayout, LineBreakRunsAndTheFinalBreak) {
    const struct {
        const char16_t* text;
        const char16_t* laidOut;
        const char* staticHex;
    } cases[] = {
        {u"AB\r\n", u"AB", "A3C1A3C2"},
        {u"AB\r\n\r\n", u"AB\r\n", "A3C1A3C2FF"},
        {u"A\r\n\r\nB", u"A\r\nB", "A3C1FFA3C2"},
        {u"A\r\n\r\n\r\nB", u"A\r\nB", "A3C1FFA3C2"},
        {u"A\r\n\r\n\r\n\r\nB", u"A\r\nB", "A3C1FFA3C2"},
        {u"A\r\n\r\n\r\n\r\n\r\nB", u"A\r\n\r\nB", "A3C1FFFFA3C2"},
        // A CR alone ends a line too.
        {u"A\rB", u"A\r\nB", "A3C1FFA3C2"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const StaticLayout layout = LayoutStaticText(text, 2, 5);
        ASSERT_TRUE(layout.text);
        EXPECT_EQ(*layout.text, QString::fromUtf16(c.laidOut));
        EXPECT_EQ(EncodeStaticText(*layout.text).toHex().toUpper(), QByteArray(c.staticHex));
    }
}

// A large line (mode 2) takes 48 scan lines and a small one (mode 3) takes 32, with the spacing
// added between lines: 9 large lines at spacing 5 are 9×48 + 8×5 = 472. dotBytes is scan lines ×
// line length × 6 in mode 2, or × 4 in mode 3; for example, 7 full large lines are 336 × 16 × 6 =
// 32256.
TEST(StaticLayout, ScanLinesAndBufferLimits) {
    const struct {
        const char* what;
        int mode;
        int spacing;
        int lineCount;
        int lineLength;
        int scanLines;
        long long dotBytes;
        bool warned;
        bool sent;
    } cases[] = {
        {"10 lines large", 2, 0, 10, 1, 480, 2880, false, true},
        {"11 lines large", 2, 0, 11, 1, 528, 3168, true, true},
        {"9 lines large, spacing 5", 2, 5, 9, 1, 472, 2832, false, true},
        {"10 lines large, spacing 5", 2, 5, 10, 1, 525, 3150, true, true},
        {"7 full lines large", 2, 0, 7, 16, 336, 32256, false, true},
        {"8 full lines large", 2, 0, 8, 16, 384, 36864, false, false},
        {"7 full lines large, spacing 1", 2, 1, 7, 16, 342, 32832, false, true},
        {"7 full lines large, spacing 2", 2, 2, 7, 16, 348, 33408, false, false},
        {"10 full lines small", 3, 0, 10, 24, 320, 30720, false, true},
        {"11 full lines small", 3, 0, 11, 24, 352, 33792, false, false},
        {"259 lines small: the buffer exactly", 3, 0, 259, 1, 8288, 33152, true, true},
        {"260 lines small", 3, 0, 260, 1, 8320, 33280, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every line has the same length, so that length is also the longest line.
        const StaticLayout layout =
            LayoutStaticText(Lines(c.lineCount, QString(c.lineLength, u'中')), c.mode, c.spacing);
        EXPECT_EQ(layout.lines, c.lineCount);
        EXPECT_EQ(layout.scanLines, c.scanLines);
        EXPECT_EQ(layout.dotBytes, c.dotBytes);
        // The warning comes only above 480 scan lines and does not stop the send. The text is
        // withheld only when dotBytes exceeds 33152, and even then lines, scanLines and dotBytes
        // are still filled in.
        EXPECT_EQ(layout.tooManyScanLines, c.warned);
        EXPECT_EQ(layout.text.has_value(), c.sent);
    }
}

}  // namespace
}  // namespace zimu
