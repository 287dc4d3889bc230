// The "字幕信息" report from the bytes a device answers: the whole text for one
// answer, then single lines for the values that change them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "readback/caption_info_report.h"

namespace zimu {
namespace {

// Two double-byte characters make four bytes, which matches the length 0004 in the head that
// ReportLines passes.
const QByteArray kTwoCharacters = QByteArray::fromHex("B0A1B0A2");  // 啊阿

// A 39-byte block of zeros with some bytes set.
QByteArray Block(const std::vector<std::pair<int, int>>& bytes = {}) {
    // Offsets must lie between 0 and 38. Each value is cast to char, so 0xF0 is stored as the byte
    // F0.
    QByteArray b(39, '\0');
    for (const auto& [offset, value] : bytes) {
        b[offset] = static_cast<char>(value);
    }
    return b;
}

// The head 000400 is length 4 plus 00 for the large font, and the address is the text "7".
// Splitting on CRLF lets each case look up whole lines.
QStringList ReportLines(const std::vector<std::pair<int, int>>& bytes) {
    return CaptionInfoReportText(QByteArray::fromHex("000400"), kTwoCharacters + Block(bytes),
                                 QStringLiteral("7"))
        .split(QStringLiteral("\r\n"));
}

// Each zero has its own reading: repeat code 0 shows −1, brightness 0 is 最亮, background 0 is the
// first entry, display items 0 is 全部关闭, and a boot static time of 0 is 保持显示.
TEST(CaptionInfoReport, AllZeroBlockGivesTheWholeReport) {
    const QString report = CaptionInfoReportText(QByteArray::fromHex("000400"),
                                                 kTwoCharacters + Block(), QStringLiteral("7"));
    EXPECT_EQ(report, QStringLiteral("          以下是地址码为 7 的字幕信息\r\n"
                                     "\r\n"
                                     "滚动字体尺寸：大号\r\n"
                                     "滚动信息：啊阿\r\n"
                                     "滚动字符总数：2\r\n"
                                     "\r\n"
                                     "滚动次数：-1\r\n"
                                     "滚动间歇时间：0秒，间歇功能无效\r\n"
                                     "滚动垂直位置：0\r\n"
                                     "字符亮度：最亮\r\n"
                                     "滚动背景条效果： ⒈蓝透明背景A\r\n"
                                     "滚动背景条上端高度：0\r\n"
                                     "滚动背景条下端高度：0\r\n"
                                     "字幕显示项：全部关闭\r\n"
                                     "滚动速度：0\r\n"
                                     "滚动条水平偏移：0\r\n"
                                     "\r\n"
                                     "开机显示静止信息时间：保持显示\r\n"
                                     "\r\n"
                                     "台标图文尺寸：0 x 0\r\n"
                                     "台标水平偏移：0\r\n"
                                     "台标图文垂直位置：0\r\n"
                                     "台标图文背景效果： ⒈蓝透明背景A\r\n"
                                     "台标亮度：最亮\r\n"
                                     "\r\n"
                                     "静止信息尺寸（像素）：0 x 0\r\n"
                                     "静止信息水平偏移：0\r\n"
                                     "静止信息垂直位置：0\r\n"
                                     "静止信息背景效果： ⒈蓝透明背景A\r\n"
                                     "静止信息亮度：最亮\r\n"));
}

// Byte 38 is the interval switch. With an endless count the interval is printed but marked void,
// and with a switch of 0 it is shown as cancelled. Two-byte fields are high byte first: bytes
// 13–14 = 01 2C give 300 s, bytes 21–23 = 0A 01E0 give 80 x 480, and bytes 28–30 = 06 0060 give 48
// x 96. Looks 47 and 87 share the background ⒏, but 87 prints no brightness line.
TEST(CaptionInfoReport, BlockValuesGiveTheirLines) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> bytes;
        QStringList present;
        QStringList absentPrefixes;
    } cases[] = {
        {"endless, no interval",
         {{0, 26}},
         {QStringLiteral("滚动次数：不停滚动"), QStringLiteral("滚动间歇时间：0秒，间歇功能无效")},
         {}},
        {"endless with an interval",
         {{0, 30}, {14, 5}, {38, 1}},
         {QStringLiteral("滚动间歇时间：5秒，但由于滚动次数设置了不停滚动，所以间歇功能无效")},
         {}},
        {"interval cancelled",
         {{0, 3}, {14, 10}},
         {QStringLiteral("滚动次数：2"),
          QStringLiteral("滚动间歇时间：10秒，但现已被取消了间歇功能")},
         {}},
        {"interval on", {{0, 3}, {14, 10}, {38, 1}}, {QStringLiteral("滚动间歇时间：10秒")}, {}},
        {"repeat 22 and interval 300",
         {{0, 22}, {13, 1}, {14, 0x2C}, {38, 1}},
         {QStringLiteral("滚动次数：30"), QStringLiteral("滚动间歇时间：300秒")},
         {}},
        {"repeat 25", {{0, 25}}, {QStringLiteral("滚动次数：100")}, {}},
        {"logo 80 x 480",
         {{21, 0x0A}, {22, 0x01}, {23, 0xE0}},
         {QStringLiteral("台标图文尺寸：80 x 480")},
         {}},
        {"logo 481 lines",
         {{21, 0x0A}, {22, 0x01}, {23, 0xE1}},
         {QStringLiteral("台标图文尺寸：无效")},
         {}},
        {"logo look 47",
         {{27, 0x47}},
         {QStringLiteral("台标图文背景效果： ⒏绿透明背景D"), QStringLiteral("台标亮度：较暗")},
         {}},
        {"logo look 87: no brightness",
         {{27, 0x87}},
         {QStringLiteral("台标图文背景效果： ⒏绿透明背景D")},
         {QStringLiteral("台标亮度")}},
        {"static look F0: no brightness, background 16",
         {{34, 0xF0}},
         {QStringLiteral("静止信息背景效果： ⒘无背景全透明")},
         {QStringLiteral("静止信息亮度")}},
        {"static look 71", {{34, 0x71}}, {QStringLiteral("静止信息亮度：最暗")}, {}},
        {"scroll-bar offset 49", {{9, 0x31}}, {QStringLiteral("滚动条水平偏移：9")}, {}},
        {"unknown brightness and display items",
         {{3, 4}, {7, 4}},
         {},
         {QStringLiteral("字符亮度"), QStringLiteral("字幕显示项")}},
        {"brightness 2, items 3, background 17",
         {{3, 2}, {7, 3}, {4, 17}},
         {QStringLiteral("字符亮度：较暗"), QStringLiteral("字幕显示项：全部显示"),
          QStringLiteral("滚动背景条效果：")},
         {}},
        {"boot static time 30 s",
         {{19, 0}, {20, 30}},
         {QStringLiteral("开机显示静止信息时间：30秒")},
         {}},
        {"positions and sizes",
         {{1, 1},
          {2, 0x2C},
          {5, 4},
          {6, 8},
          {8, 3},
          {24, 12},
          {25, 2},
          {26, 0},
          {28, 6},
          {29, 0},
          {30, 96},
          {31, 10},
          {32, 0},
          {33, 150}},
         {QStringLiteral("滚动垂直位置：300"), QStringLiteral("滚动背景条上端高度：4"),
          QStringLiteral("滚动背景条下端高度：8"), QStringLiteral("滚动速度：3"),
          QStringLiteral("台标水平偏移：12"), QStringLiteral("台标图文垂直位置：512"),
          QStringLiteral("静止信息尺寸（像素）：48 x 96"), QStringLiteral("静止信息水平偏移：10"),
          QStringLiteral("静止信息垂直位置：150")},
         {}},
    };
    // A present line must match a whole line. An absent prefix must begin no line at all, which
    // shows that the line is left out rather than printed empty.
    for (const auto& c : cases) {
        const QStringList lines = ReportLines(c.bytes);
        for (const QString& line : c.present) {
            EXPECT_TRUE(lines.contains(line)) << c.name << ": " << line.toStdString();
        }
        for (const QString& prefix : c.absentPrefixes) {
            for (const QString& line : lines) {
                EXPECT_FALSE(line.startsWith(prefix)) << c.name << ": " << line.toStdString();
            }
        }
    }
}

// Head 000501 is length 5 with font byte 01 (small). The count is 5 / 2 = 2.5, only whole
// characters are shown, and the address text keeps its leading zeros.
TEST(CaptionInfoReport, HeadGivesSizeCountAndCaption) {
    // L = 5: two characters, the odd byte not shown; small font; the address as typed.
    const QStringList odd =
        CaptionInfoReportText(QByteArray::fromHex("000501"),
                              QByteArray::fromHex("B0A1B0A2B0") + Block(), QStringLiteral("007"))
            .split(QStringLiteral("\r\n"));
    EXPECT_EQ(odd.first(), QStringLiteral("          以下是地址码为 007 的字幕信息"));
    EXPECT_TRUE(odd.contains(QStringLiteral("滚动字体尺寸：小号")));
    EXPECT_TRUE(odd.contains(QStringLiteral("滚动信息：啊阿")));
    EXPECT_TRUE(odd.contains(QStringLiteral("滚动字符总数：2.5")));

    // No caption; a code below 256 is a single-byte character.
    EXPECT_TRUE(CaptionInfoReportText(QByteArray::fromHex("000000"), Block(), QStringLiteral("1"))
                    .contains(QStringLiteral("\r\n滚动信息：\r\n滚动字符总数：0\r\n")));
    // The caption is read in two-byte codes, high byte first: 0041 becomes A and B0A1 becomes 啊.
    EXPECT_TRUE(CaptionInfoReportText(QByteArray::fromHex("000400"),
                                      QByteArray::fromHex("0041B0A1") + Block(),
                                      QStringLiteral("1"))
                    .contains(QStringLiteral("\r\n滚动信息：A啊\r\n")));
}

// The block starts right after the caption's four bytes. Its three bytes give repeat code 3, read
// as 2, and position 0x0064 = 100.
TEST(CaptionInfoReport, ShortBodyReadsNoFurtherThanItsBytes) {
    // The block cut short after its repeat code and position: the rest reads as 0.
    const QString report =
        CaptionInfoReportText(QByteArray::fromHex("000400"),
                              kTwoCharacters + QByteArray::fromHex("030064"), QStringLiteral("7"));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n滚动次数：2\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n滚动垂直位置：100\r\n")));
    // The report still ends with its last line, so a short block shortens nothing.
    EXPECT_TRUE(report.endsWith(QStringLiteral("静止信息亮度：最亮\r\n")));
    // A length beyond what arrived.
    EXPECT_TRUE(
        CaptionInfoReportText(QByteArray::fromHex("FFFF00"), kTwoCharacters, QStringLiteral("7"))
            .contains(QStringLiteral("\r\n滚动信息：啊阿\r\n滚动字符总数：32767.5\r\n")));
}

}  // namespace
}  // namespace zimu
