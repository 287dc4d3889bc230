// The caption frames 0x22, 0x80, 0x24 and 0x23 to one address, a queue and all
// devices: every byte, the count and check bytes, and how the writes are split.
#include <gtest/gtest.h>

#include "captions/caption_encoding.h"
#include "protocol/caption_frames.h"

namespace zimu {
namespace {

ResolvedTarget Device(std::uint8_t address) {
    return {address, 0, {}};
}

// A queue goes to address FF with a count of 3 and the three queue bytes, which follow the header.
ResolvedTarget Queue712200() {
    return {0xFF, 3, QByteArray::fromHex("070CC8")};
}

// Broadcast shares the address FF with the queue but has a count of 0. Its header differs from a
// queue's only by 00 where the queue has 03.
const ResolvedTarget kBroadcast{0xFF, 0, {}};

QByteArray Hex(const QByteArray& bytes) {
    return bytes.toHex().toUpper();
}

TEST(CaptionFrames, ScrollCaption) {
    const QByteArray abc = EncodeScrollText(QStringLiteral("ABC"));
    const ScrollCaptionBlocks large = ScrollCaptionFrames(Device(7), false, kLargeFont, abc);
    EXPECT_EQ(Hex(large.header), "5A5B0722000000");
    EXPECT_EQ(Hex(large.length), "000006");
    // The check byte XORs the length block and the caption: 00^00^06 = 06, the six letter bytes
    // give 63, and 06^63 = 65. The small font's 01 makes it 64.
    EXPECT_EQ(Hex(large.caption), "A3C1A3C2A3C365");

    const ScrollCaptionBlocks small = ScrollCaptionFrames(Device(7), false, kSmallFont, abc);
    EXPECT_EQ(Hex(small.length), "010006");
    EXPECT_EQ(Hex(small.caption), "A3C1A3C2A3C364");

    const ScrollCaptionBlocks append = ScrollCaptionFrames(Queue712200(), true, kLargeFont, abc);
    // An append to a queue writes count 03, append flag 01 and 02 = 03^01 as their check, then the
    // queue bytes. A plain send to one address writes 00 00 00 there.
    EXPECT_EQ(Hex(append.header), "5A5BFF22030102070CC8");

    // A 4001-byte caption: the length high byte first.
    const QByteArray longCaption(4001, '\xA1');
    const ScrollCaptionBlocks longest =
        ScrollCaptionFrames(kBroadcast, false, kSmallFont, longCaption);
    EXPECT_EQ(Hex(longest.header), "5A5BFF22000000");
    EXPECT_EQ(Hex(longest.length), "010FA1");
    // 01 ^ 0F ^ A1 and an odd number of A1: 01 ^ 0F = 0E.
    EXPECT_EQ(longest.caption.size(), 4002);
    EXPECT_EQ(static_cast<unsigned char>(longest.caption.back()), 0x0E);
}

TEST(CaptionFrames, BootScrollCaption) {
    const QByteArray abc = EncodeScrollText(QStringLiteral("ABC"));
    const BootScrollBlocks broadcast = BootScrollFrames(kBroadcast, kLargeFont, abc);
    // The boot header's check is 00^00^00^0A^00^01 = 0B, and a small font sets the second field to
    // 01. The payload carries no font, so it is the same for both fonts; its check is FE^06^63 =
    // 9B.
    EXPECT_EQ(Hex(broadcast.header), "5A5BFF800000000A00010B");
    EXPECT_TRUE(broadcast.queue.isEmpty());
    EXPECT_EQ(Hex(broadcast.payload), "FE000006A3C1A3C2A3C39B");

    const BootScrollBlocks queued = BootScrollFrames(Queue712200(), kSmallFont, abc);
    // 00 ^ 01 ^ 00 ^ 0A ^ 03 ^ 01 = 09.
    EXPECT_EQ(Hex(queued.header), "5A5BFF800001000A030109");
    EXPECT_EQ(Hex(queued.queue), "070CC8");
    EXPECT_EQ(Hex(queued.payload), "FE000006A3C1A3C2A3C39B");
}

TEST(CaptionFrames, DisplayTime) {
    // The seconds go in two bytes, high first (30 = 001E, 40000 = 9C40), and the flag is the last
    // byte; there is no check byte. A queue puts its count after 24 and its bytes at the end.
    EXPECT_EQ(Hex(DisplayTimeFrame(Device(7), 30, true)), "5A5B072400001E01");
    EXPECT_EQ(Hex(DisplayTimeFrame(Device(7), 40000, true)), "5A5B0724009C4001");
    EXPECT_EQ(Hex(DisplayTimeFrame(Queue712200(), 60000, false)), "5A5BFF2403EA6000070CC8");
    EXPECT_EQ(Hex(DisplayTimeFrame(kBroadcast, 1, false)), "5A5BFF2400000100");
}

TEST(CaptionFrames, StaticCaption) {
    const StaticCaptionParams initial;
    const StaticCaptionBlocks ab = StaticCaptionFrames(Device(7), kLargeFont, initial, false, 0,
                                                       EncodeStaticText(QStringLiteral("AB")));
    // After 23 come: queue count, font, line spacing, offset, position, brightness<<5 | background
    // (0<<5|6 = 06), caption length, boot flag, display time, then their XOR: 05^05^96^06^04 = 94.
    EXPECT_EQ(Hex(ab.header), "5A5B07230000050005009606000400000094");
    // The static check covers the caption alone: A3^C1^A3^C2 = 03.
    EXPECT_EQ(Hex(ab.caption), "A3C1A3C203");

    StaticCaptionParams brighter = initial;
    brighter.brightness = 1;
    const StaticCaptionBlocks twoLines = StaticCaptionFrames(
        Device(7), kSmallFont, brighter, true, 30, EncodeStaticText(QStringLiteral("A\r\nB")));
    EXPECT_EQ(Hex(twoLines.header), "5A5B07230001050005009626000501001EAB");
    EXPECT_EQ(Hex(twoLines.caption), "A3C1FFA3C2FC");

    // Every field at its largest, to the queue.
    const StaticCaptionParams largest{16, 860, 620, 4, 7};
    const StaticCaptionBlocks queued =
        StaticCaptionFrames(Queue712200(), kSmallFont, largest, true, 60000, QByteArray("\xFF", 1));
    // 03^01^10^03^5C^02^6C^87^00^01^01^EA^60 = 2E
    EXPECT_EQ(Hex(queued.header), "5A5BFF23030110035C026C87000101EA602E070CC8");
    // Brightness 4 and background 7 give 4<<5|7 = 87. A one-byte caption FF has FF as its check.
    EXPECT_EQ(Hex(queued.caption), "FFFF");
}

}  // namespace
}  // namespace zimu
