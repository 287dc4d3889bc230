// The caption frames 0x22, 0x80, 0x24 and 0x23 to one address, a queue and all
// devices: every byte, the count and check bytes, and how the writes are split.
#include <gtest/gtest.h>

#include "captions/caption_encoding.h"
#include "protocol/caption_frames.h"

namespace zimu {
namespace {

ResolvedTarget device(std::uint8_t address) {
    return {address, 0, {}};
}

ResolvedTarget queue7_12_200() {
    return {0xFF, 3, QByteArray::fromHex("070CC8")};
}

const ResolvedTarget kBroadcast{0xFF, 0, {}};

QByteArray hex(const QByteArray& bytes) {
    return bytes.toHex().toUpper();
}

TEST(CaptionFrames, ScrollCaption) {
    const QByteArray abc = EncodeScrollText(QStringLiteral("ABC"));
    const ScrollCaptionBlocks large = ScrollCaptionFrames(device(7), false, kLargeFont, abc);
    EXPECT_EQ(hex(large.header), "5A5B0722000000");
    EXPECT_EQ(hex(large.length), "000006");
    EXPECT_EQ(hex(large.caption), "A3C1A3C2A3C365");

    const ScrollCaptionBlocks small = ScrollCaptionFrames(device(7), false, kSmallFont, abc);
    EXPECT_EQ(hex(small.length), "010006");
    EXPECT_EQ(hex(small.caption), "A3C1A3C2A3C364");

    const ScrollCaptionBlocks append = ScrollCaptionFrames(queue7_12_200(), true, kLargeFont, abc);
    EXPECT_EQ(hex(append.header), "5A5BFF22030102070CC8");

    // A 4001-byte caption: the length high byte first.
    const QByteArray longCaption(4001, '\xA1');
    const ScrollCaptionBlocks longest =
        ScrollCaptionFrames(kBroadcast, false, kSmallFont, longCaption);
    EXPECT_EQ(hex(longest.header), "5A5BFF22000000");
    EXPECT_EQ(hex(longest.length), "010FA1");
    // 01 ^ 0F ^ A1 and an odd number of A1: 01 ^ 0F = 0E.
    EXPECT_EQ(longest.caption.size(), 4002);
    EXPECT_EQ(static_cast<unsigned char>(longest.caption.back()), 0x0E);
}

TEST(CaptionFrames, BootScrollCaption) {
    const QByteArray abc = EncodeScrollText(QStringLiteral("ABC"));
    const BootScrollBlocks broadcast = BootScrollFrames(kBroadcast, kLargeFont, abc);
    EXPECT_EQ(hex(broadcast.header), "5A5BFF800000000A00010B");
    EXPECT_TRUE(broadcast.queue.isEmpty());
    EXPECT_EQ(hex(broadcast.payload), "FE000006A3C1A3C2A3C39B");

    const BootScrollBlocks queued = BootScrollFrames(queue7_12_200(), kSmallFont, abc);
    // 00 ^ 01 ^ 00 ^ 0A ^ 03 ^ 01 = 09.
    EXPECT_EQ(hex(queued.header), "5A5BFF800001000A030109");
    EXPECT_EQ(hex(queued.queue), "070CC8");
    EXPECT_EQ(hex(queued.payload), "FE000006A3C1A3C2A3C39B");
}

TEST(CaptionFrames, DisplayTime) {
    EXPECT_EQ(hex(DisplayTimeFrame(device(7), 30, true)), "5A5B072400001E01");
    EXPECT_EQ(hex(DisplayTimeFrame(device(7), 40000, true)), "5A5B0724009C4001");
    EXPECT_EQ(hex(DisplayTimeFrame(queue7_12_200(), 60000, false)), "5A5BFF2403EA6000070CC8");
    EXPECT_EQ(hex(DisplayTimeFrame(kBroadcast, 1, false)), "5A5BFF2400000100");
}

TEST(CaptionFrames, StaticCaption) {
    const StaticCaptionParams initial;
    const StaticCaptionBlocks ab = StaticCaptionFrames(device(7), kLargeFont, initial, false, 0,
                                                       EncodeStaticText(QStringLiteral("AB")));
    EXPECT_EQ(hex(ab.header), "5A5B07230000050005009606000400000094");
    EXPECT_EQ(hex(ab.caption), "A3C1A3C203");

    StaticCaptionParams brighter = initial;
    brighter.brightness = 1;
    const StaticCaptionBlocks twoLines = StaticCaptionFrames(
        device(7), kSmallFont, brighter, true, 30, EncodeStaticText(QStringLiteral("A\r\nB")));
    EXPECT_EQ(hex(twoLines.header), "5A5B07230001050005009626000501001EAB");
    EXPECT_EQ(hex(twoLines.caption), "A3C1FFA3C2FC");

    // Every field at its largest, to the queue.
    const StaticCaptionParams largest{16, 860, 620, 4, 7};
    const StaticCaptionBlocks queued = StaticCaptionFrames(queue7_12_200(), kSmallFont, largest,
                                                           true, 60000, QByteArray("\xFF", 1));
    // 03^01^10^03^5C^02^6C^87^00^01^01^EA^60 = 2E
    EXPECT_EQ(hex(queued.header), "5A5BFF23030110035C026C87000101EA602E070CC8");
    EXPECT_EQ(hex(queued.caption), "FFFF");
}

}  // namespace
}  // namespace zimu
