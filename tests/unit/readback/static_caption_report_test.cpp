// The static-caption report from the 90 55 09 answer: no caption, a picture's size,
// the caption's text, and the failures that are part of the text.
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

#include "readback/static_caption_readback.h"

namespace zimu {
namespace {

TEST(StaticCaptionReport, AnswersGiveTheirReports) {
    const std::optional<QByteArray> none;
    // Worked: 00300028 is 0x30 = 48 bytes per line, 384 dots wide, and 0x28 = 40 lines, so 48 x 40
    // = 1920 bytes. 020A0100 gives 10 bytes, 80 dots and 256 lines, so 2560 bytes. In text each FF
    // becomes CR LF, and in 0041FFFFB0 the lone last B0 adds nothing.
    const struct {
        const char* name;
        int address;
        // A missing header, a header of two bytes, or a text header whose caption is missing all
        // give the communication error. A length of zero or zero lines gives no caption.
        std::optional<QByteArray> header;
        std::optional<QByteArray> caption;
        QString report;
    } cases[] = {
        {"picture 48 bytes x 40 lines", 7, QByteArray::fromHex("00300028"), none,
         QStringLiteral("(地址码 7 的设备)  图形格式：384 x 40  总字节数：1920")},
        {"picture of kind 02", 12, QByteArray::fromHex("020A0100"), none,
         QStringLiteral("(地址码 12 的设备)  图形格式：80 x 256  总字节数：2560")},
        {"32 x 32 text with a line break", 7, QByteArray::fromHex("01200005"),
         QByteArray::fromHex("B0A1FFB0A2"),
         QStringLiteral("(地址码 7 的设备)  字幕为32x32点阵,信息内容是：\r\n\r\n啊\r\n阿")},
        {"48 x 48 text, single-byte code and a lone last byte", 0, QByteArray::fromHex("01300005"),
         QByteArray::fromHex("0041FFFFB0"),
         QStringLiteral("(地址码 0 的设备)  字幕为48x48点阵,信息内容是：\r\n\r\nA\r\n\r\n")},
        {"text of length 0", 7, QByteArray::fromHex("01200000"), none,
         QStringLiteral("(地址码 7 的设备)  无静止字幕！")},
        {"picture of 0 lines", 254, QByteArray::fromHex("02300000"), none,
         QStringLiteral("(地址码 254 的设备)  无静止字幕！")},
        {"no header", 7, none, none, QStringLiteral("(地址码 7 的设备)  通信错误！")},
        {"header without its text", 7, QByteArray::fromHex("01200005"), none,
         QStringLiteral("(地址码 7 的设备)  通信错误！")},
        {"short header", 7, QByteArray::fromHex("0120"), none,
         QStringLiteral("(地址码 7 的设备)  通信错误！")},
    };
    for (const auto& c : cases) {
        // The address is cast to a byte, and each address in the cases fits in one.
        EXPECT_EQ(
            StaticCaptionReportText(static_cast<std::uint8_t>(c.address), c.header, c.caption),
            c.report)
            << c.name;
    }
}

}  // namespace
}  // namespace zimu
