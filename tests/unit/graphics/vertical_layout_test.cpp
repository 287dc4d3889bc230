#include <gtest/gtest.h>

#include "graphics/vertical_layout.h"

namespace zimu {
namespace {

struct LayoutCase {
    QStringList lines;
    QString rows;
};

TEST(VerticalLayoutTest, ColumnsFromRightToLeft) {
    const LayoutCase cases[] = {
        {{"你好", "世界"}, "世你\r\n界好"},
        // No double-byte character: narrow blanks pad the short line.
        {{"AB", "C"}, "CA\r\n B"},
        // Only the line holding a double-byte character goes full width.
        {{"你好A", "B"}, "B你\r\n 好\r\n Ａ"},
        {{"你 A"}, "你\r\n\u3000\r\nＡ"},
        {{"一"}, "一"},
        {{""}, ""},
        {{"", ""}, ""},
        {{}, ""},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(VerticalLayout(c.lines), c.rows) << c.lines.join("|").toStdString();
    }
}

TEST(VerticalLayoutTest, TextIsSplitAtItsLineBreaks) {
    EXPECT_EQ(VerticalLayout(QStringLiteral("你好\r\n世界")), QStringLiteral("世你\r\n界好"));
    EXPECT_EQ(VerticalLayout(QString()), QString());
}

}  // namespace
}  // namespace zimu
