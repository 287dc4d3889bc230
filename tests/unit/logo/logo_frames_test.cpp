// The 0x89 header of a logo or QR picture and the 0x8B display parameters, byte for byte.
#include <gtest/gtest.h>

#include "protocol/logo_frames.h"

namespace zimu {
namespace {

DotMatrix MatrixOf(int columns, int rows) {
    DotMatrix dots;
    dots.columns = columns;
    dots.rows = rows;
    dots.data = QByteArray(columns / 8 * rows, '\0');
    return dots;
}

ResolvedTarget QueueOf(QByteArray addresses) {
    return {0xFF, static_cast<std::uint8_t>(addresses.size()), addresses};
}

TEST(LogoHeader, QrCodeInItsModeBroadcastWithDefaults) {
    LogoHeaderFields fields;
    fields.placement = {720, 470};
    fields.look = 0x87;
    fields.sendMode = 6;
    fields.displayTime = 0;
    fields.intervalSeconds = 0;
    fields.showSeconds = 20;
    const QByteArray header = LogoHeader(MatrixOf(96, 128), fields, ResolvedTarget{});
    EXPECT_EQ(header, QByteArray::fromHex("5A5BFF890C008002D001D6870000000000000000141A"));
}

TEST(LogoHeader, StaticModesTimesAndQueue) {
    LogoHeaderFields fields;
    fields.placement = {1, 2};
    fields.look = LookByte(6, 1);  // 0x26
    fields.sendMode = 5;           // "静止开机图文": static mode 2, boot flag 1
    fields.displayTime = 300;
    fields.intervalSeconds = 65535;
    fields.showSeconds = 258;
    const QByteArray header = LogoHeader(MatrixOf(320, 96), fields, QueueOf("\x03\x09"));
    // 28 = 320 / 8; check = XOR of bytes 4 to 20.
    const QByteArray body = QByteArray::fromHex("2800600001000226020201012CFFFF0102");
    std::uint8_t check = 0;
    for (char c : body) {
        check ^= static_cast<std::uint8_t>(c);
    }
    EXPECT_EQ(header, QByteArray::fromHex("5A5BFF89") + body + QByteArray(1, char(check)) +
                          QByteArray::fromHex("0309"));

    fields.sendMode = 4;  // "静止临时图文": static mode 1, no boot flag
    const QByteArray temporary = LogoHeader(MatrixOf(320, 96), fields, ResolvedTarget{7, 0, {}});
    EXPECT_EQ(temporary.at(2), 0x07);
    EXPECT_EQ(temporary.at(12), 0x01);
    EXPECT_EQ(temporary.at(13), 0x00);
    EXPECT_EQ(temporary.at(14), 0x00);
    EXPECT_EQ(temporary.size(), 22);
}

TEST(DisplayParamsFrame, BothButtonsEdgeCases) {
    // "修改并保存显示参数": broadcast, 1 / 470, "⒎无背景全透明" + 32 x "黑色", boot mode.
    const DisplayParamsFrame picture =
        DisplayParamsFrameFor({{1, 470}, LookByte(6, 1), 5}, ResolvedTarget{});
    EXPECT_EQ(picture.frame, QByteArray::fromHex("5A5BFF8B000101D626020100"));
    EXPECT_TRUE(picture.queue.isEmpty());

    // "单独修改以上参数" with the QR panel's defaults in the QR/logo mode, to device 12.
    const DisplayParamsFrame logo =
        DisplayParamsFrameFor({{720, 470}, LookByte(7, 4), 6}, ResolvedTarget{12, 0, {}});
    EXPECT_EQ(logo.frame, QByteArray::fromHex("5A5B0C8B02D001D687000100"));
    EXPECT_TRUE(logo.queue.isEmpty());

    // The same to the queue 3, 9: the addresses go as a second write.
    const DisplayParamsFrame queued =
        DisplayParamsFrameFor({{720, 470}, LookByte(7, 4), 6}, QueueOf("\x03\x09"));
    EXPECT_EQ(queued.frame, QByteArray::fromHex("5A5BFF8B02D001D687000102"));
    EXPECT_EQ(queued.queue, QByteArray::fromHex("0309"));
}

}  // namespace
}  // namespace zimu
