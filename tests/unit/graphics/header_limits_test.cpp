/*
 * Pins the byte layout of the picture and character download headers and the size limits checked
 * before a download. Each header test builds a DotMatrix of a given size and a ResolvedTarget,
 * then compares the whole header. The fields seen here are bytes per row, rows, a two-byte
 * position, colour or mode fields and an XOR check. When a queue of addresses is given, it is
 * appended after the check. The limit tests walk each bound, including which message wins when two
 * bounds fail.
 */
#include <gtest/gtest.h>

#include "graphics/download_limits.h"
#include "protocol/picture_frames.h"

namespace zimu {
namespace {

// Only the size reaches the headers, so the data stays zero; columns * rows / 8 truncates, and 12
// x 5 gives 7 bytes.
DotMatrix MatrixOf(int columns, int rows) {
    DotMatrix dots;
    dots.columns = columns;
    dots.rows = rows;
    dots.data = QByteArray(columns * rows / 8, '\0');
    return dots;
}

// Address 0xFF with a zero count and no queue; the address lands in byte 2 of the header.
ResolvedTarget Broadcast() {
    return {0xFF, 0, {}};
}

TEST(PictureHeaderTest, PictureOf800By600ToBroadcast) {
    const QByteArray header = PictureDownloadHeader(MatrixOf(736, 550), {1, 470}, 1, Broadcast());
    // Worked example: 736 / 8 = 0x5C bytes per row, 550 = 0x0226 rows, position 0x0001 and 0x01D6,
    // colour 01. XOR of bytes 4 to 16 is 5C^02^26^00^01^01^D6^01 = AF.
    EXPECT_EQ(header, QByteArray::fromHex("5A5BFF885C0226000101D6010000000000AF"));
    EXPECT_EQ(header.size(), 18);
}

TEST(PictureHeaderTest, PictureOf800By600ToAQueueOf3And9) {
    const ResolvedTarget queue{0xFF, 2, QByteArray::fromHex("0309")};
    const QByteArray header = PictureDownloadHeader(MatrixOf(736, 550), {1, 470}, 1, queue);
    // Byte 13 is the count; the check covers bytes 4 to 16 only, not the queue.
    EXPECT_EQ(header, QByteArray::fromHex("5A5BFF885C0226000101D6010002000000AD0309"));
    // Two queued addresses add two bytes, and the count 2 in byte 13 turns the check from AF to
    // AD.
    EXPECT_EQ(header.size(), 20);
}

TEST(PictureHeaderTest, PictureToOneAddressInWhite) {
    const QByteArray header = PictureDownloadHeader(MatrixOf(304, 200), {860, 620}, 0, {7, 0, {}});
    // 26 C8 035C 026C 00: check 26^00^C8^03^5C^02^6C^00 = DF.
    EXPECT_EQ(header, QByteArray::fromHex("5A5B07882600C8035C026C000000000000DF"));
}

TEST(PictureHeaderTest, CharactersInBootModeWithDisplayTimeToDevice7) {
    CharacterDownloadFields fields;
    fields.backgroundIndex = 6;
    fields.colourIndex = 1;
    fields.sendMode = 5;  // "静止开机图文"
    fields.displayTime = 300;
    const QByteArray header =
        CharacterDownloadHeader(MatrixOf(64, 32), {1, 470}, fields, {7, 0, {}});
    // Byte 11 is 0x26 for background 6 with colour 1 (0x27 for background 7 below). Mode 5 sets
    // byte 12 to 02 and byte 14 to 01, and 300 = 0x012C fills bytes 15 and 16 ahead of the check
    // F6.
    EXPECT_EQ(header, QByteArray::fromHex("5A5B0788080020000101D626020001012CF6"));
}

TEST(PictureHeaderTest, CharactersInTemporaryModeDropTheRowFraction) {
    CharacterDownloadFields fields;
    fields.backgroundIndex = 0;
    fields.colourIndex = 0;
    fields.sendMode = 4;  // "静止临时图文"
    fields.displayTime = 0;
    const QByteArray header =
        CharacterDownloadHeader(MatrixOf(12, 5), {1, 470}, fields, Broadcast());
    // 12 columns give 12 / 8 = 1 byte per row, with the fraction dropped. Mode 4 sets byte 12 to
    // 01 and leaves byte 14 at 00, so the check is 01^05^01^01^D6^01 = D3.
    EXPECT_EQ(header, QByteArray::fromHex("5A5BFF88010005000101D6000100000000D3"));
}

TEST(PictureHeaderTest, CharactersInOtherModesAreNotStatic) {
    CharacterDownloadFields fields;
    fields.backgroundIndex = 7;
    fields.colourIndex = 1;
    fields.sendMode = 0;
    const QByteArray header =
        CharacterDownloadHeader(MatrixOf(64, 32), {1, 470}, fields, Broadcast());
    // Mode 0 clears both byte 12 and byte 14, while byte 11 still carries background 7 with colour
    // 1.
    EXPECT_EQ(header.at(11), '\x27');
    EXPECT_EQ(header.at(12), '\x00');
    EXPECT_EQ(header.at(14), '\x00');
}

struct LimitCase {
    int width;
    int height;
    std::optional<QString> message;
};

TEST(DownloadLimitsTest, PictureLimitsInOrder) {
    // 864 x 546 = 471,744 passes the width and height bounds but exceeds the area of 470,880. When
    // both width and height fail, only the width message is returned.
    const LimitCase cases[] = {
        {864, 545, std::nullopt},  // exactly 470,880 dots
        {864, 546, QStringLiteral("这张图片太大了，图片的最大像素不能大于470880像素")},
        {865, 10, QStringLiteral("图片的宽度不能大于864像素")},
        {865, 600, QStringLiteral("图片的宽度不能大于864像素")},  // width is checked first
        {100, 551, QStringLiteral("图片的高度不能大于550线")},
        {733, 550, std::nullopt},
    };
    for (const LimitCase& c : cases) {
        // std::nullopt means the size is accepted; otherwise the exact message text must match.
        EXPECT_EQ(CheckPictureLimits(c.width, c.height), c.message) << c.width << "x" << c.height;
    }
}

TEST(DownloadLimitsTest, CharacterLimitsInOrder) {
    // 896 x 297 = 266,112 exceeds 265,216 while width and height pass; 472 x 560 = 264,320 stays
    // under the area bound at the tallest allowed height.
    const LimitCase cases[] = {
        {896, 296, std::nullopt},  // exactly 265,216 dots
        {896, 297, QStringLiteral("字符转换成图片后图片太大了，图片的最大像素不能大于265216像素")},
        {897, 8, QStringLiteral("单行字符转换成图片后宽度太大，不能大于896像素")},
        {8, 561, QStringLiteral("字符转换成图片后图片的高度不能大于560线")},
        {472, 560, std::nullopt},
    };
    for (const LimitCase& c : cases) {
        EXPECT_EQ(CheckCharacterLimits(c.width, c.height), c.message) << c.width << "x" << c.height;
    }
}

TEST(DownloadLimitsTest, SizeLineAndTexts) {
    // Two spaces separate the width part from the height part.
    EXPECT_EQ(PictureSizeLine(733, 550), QStringLiteral("图片宽度：733  图片高度：550"));
    EXPECT_EQ(QString::fromUtf16(kSendingNotice), QStringLiteral("正在发送 …"));
    EXPECT_EQ(QString::fromUtf16(kDownloadSucceeded), QStringLiteral("下载成功！"));
    EXPECT_EQ(QString::fromUtf16(kDownloadFailed), QStringLiteral("下载出错，请重试或通信出错！"));
    EXPECT_EQ(QString::fromUtf16(kOperationFinished), QStringLiteral("操作完成"));
}

}  // namespace
}  // namespace zimu
