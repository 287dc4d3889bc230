// The "读出图形参数" report from the 12 answer bytes: geometry by style, the angle
// in halves, colour and data overlay.
#include <gtest/gtest.h>

#include "protocol/graphic_params.h"
#include "readback/graphic_report.h"

namespace zimu {
namespace {

// An answer reads as one style byte, four two-byte big-endian values and three bytes, so 0x0168 =
// 360 and 0x0120 = 288. Styles 12 and 20 show half width and half height; styles 21 and 31 show a
// radius taken from the fourth value and skip the third.
TEST(GraphicReport, TextOfEachStyleRange) {
    const struct {
        const char* answer;
        const char16_t* report;
    } cases[] = {
        {"0C 0168 0120 0064 003C 00 01 00",
         u"样式：12\r\n水平：360\r\n垂直：288\r\n半宽：100\r\n半高：60\r\n颜色：白色\r\n叠加数据："
         u"开"},
        {"14 0001 0002 0003 0004 01 00 00",
         u"样式：20\r\n水平：1\r\n垂直：2\r\n半宽：3\r\n半高：4\r\n颜色：黑色\r\n叠加数据：关"},
        {"15 0010 0020 0005 0050 00 00 00",
         u"样式：21\r\n水平：16\r\n垂直：32\r\n半径：80\r\n颜色：白色\r\n叠加数据：关"},
        {"1F 0010 0020 0005 0050 07 09 00",
         u"样式：31\r\n水平：16\r\n垂直：32\r\n半径：80\r\n颜色：黑色\r\n叠加数据：开"},
        {"21 0100 0080 005B 0040 00 00 00",
         u"样式：33\r\n水平：256\r\n垂直：128\r\n角度：45."
         u"5\r\n半径：64\r\n颜色：白色\r\n叠加数据：关"},
        {"22 0100 0080 005A 0040 00 00 00",
         u"样式：34\r\n水平：256\r\n垂直：128\r\n角度：45\r\n半径：64\r\n颜色：白色\r\n叠加数据："
         u"关"},
        {"28 0100 0080 005A 0040 00 01 00", u"\r\n颜色：白色\r\n叠加数据：开"},
    };
    // Style 33 shows the third value in halves, so 0x5B = 91 gives 45.5 and 0x5A = 90 gives 45.
    // Style 40 shows only colour and overlay, after an empty first line.
    for (const auto& c : cases) {
        // Spaces in the readable answers are removed before hex decoding.
        const std::optional<GraphicParams> params =
            ParseGraphicParams(QByteArray::fromHex(QByteArray(c.answer).replace(' ', "")));
        ASSERT_TRUE(params) << c.answer;
        EXPECT_EQ(GraphicParamsReport(*params), QString::fromUtf16(c.report)) << c.answer;
    }
}

TEST(GraphicReport, AnswerOfAnotherLengthIsNotRead) {
    // Answers of 11 bytes and of 24 bytes are both refused.
    EXPECT_FALSE(ParseGraphicParams(QByteArray(11, '\0')));
    EXPECT_FALSE(ParseGraphicParams(QByteArray(24, '\0')));
}

}  // namespace
}  // namespace zimu
