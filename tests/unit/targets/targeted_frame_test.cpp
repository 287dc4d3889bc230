#include <QByteArray>

#include <gtest/gtest.h>

#include "protocol/frame.h"
#include "protocol/target_frames.h"
#include "protocol/targets.h"

namespace zimu {
namespace {

ResolvedTarget Queue712200() {
    ResolvedTarget target;
    target.address = 0xFF;
    target.count = 3;
    target.list = QByteArray::fromHex("070CC8");
    return target;
}

ResolvedTarget OneAddress(std::uint8_t address) {
    ResolvedTarget target;
    target.address = address;
    return target;
}

// The restart frame 5A 5B A 15 05 N serves as the example of a targeted command.
TEST(TargetedFrame, QueueEndsWithCountAndAddresses) {
    EXPECT_EQ(TargetedFrame(Queue712200(), 0x15, {0x05}),
              QByteArray::fromHex("5A5BFF150503070CC8"));
}

TEST(TargetedFrame, OneAddressHasItsByteAndCountZeroAndNothingAfter) {
    EXPECT_EQ(TargetedFrame(OneAddress(7), 0x15, {0x05}), QByteArray::fromHex("5A5B07150500"));
}

TEST(TargetedFrame, BroadcastIsFFWithCountZero) {
    EXPECT_EQ(TargetedFrame(ResolvedTarget{}, 0x15, {0x05}), QByteArray::fromHex("5A5BFF150500"));
}

// The count byte may sit before further parameters and a check byte; the queue
// still ends the frame and may be written on its own.
TEST(FrameBuilder, CountInTheMiddleCheckByteAndQueueAsSecondWrite) {
    FrameBuilder frame(Queue712200(), 0x22);
    frame.count().byte(0x01).checkXor(4);
    EXPECT_EQ(frame.header(), QByteArray::fromHex("5A5BFF22030102"));
    EXPECT_EQ(frame.queue(), QByteArray::fromHex("070CC8"));
    EXPECT_EQ(frame.whole(), QByteArray::fromHex("5A5BFF22030102070CC8"));
}

TEST(FrameBuilder, WordsGoHighByteFirst) {
    const QByteArray frame = FrameBuilder(OneAddress(9), 0x24).count().word(0x1234).byte(1).whole();
    EXPECT_EQ(frame, QByteArray::fromHex("5A5B092400123401"));
}

TEST(FrameBuilder, FixedAddressFrameCarriesNoQueue) {
    FrameBuilder frame(0xFF, 0xE1);
    frame.bytes({0x01, 0x02, 0x03}).checkXor(4);
    EXPECT_EQ(frame.whole(), QByteArray::fromHex("5A5BFFE101020300"));
    EXPECT_TRUE(frame.queue().isEmpty());
    EXPECT_EQ(frame.size(), 8);
}

// Without a count byte a queue would be unreadable for the devices: none is sent.
TEST(FrameBuilder, QueueOnlyFollowsAPlacedCountByte) {
    FrameBuilder frame(Queue712200(), 0x16);
    frame.bytes({0x01, 0x02});
    EXPECT_EQ(frame.whole(), QByteArray::fromHex("5A5BFF160102"));
}

TEST(FrameBuilder, CountAgreesWithTheListItCarries) {
    ResolvedTarget target = Queue712200();
    target.count = 2;
    EXPECT_EQ(TargetedFrame(target, 0x19, {0x01}), QByteArray::fromHex("5A5BFF190102070C"));
    target.count = 5;  // more than the list holds
    EXPECT_EQ(TargetedFrame(target, 0x19, {0x01}), QByteArray::fromHex("5A5BFF190103070CC8"));
}

TEST(FrameBuilder, CheckByteOverARange) {
    EXPECT_EQ(FrameCheckByte(QByteArray::fromHex("5A5BFF22030102"), 4, 6), 0x02);
    EXPECT_EQ(FrameCheckByte(QByteArray::fromHex("A5C3"), 0, 2), 0x66);
}

TEST(DeliveryStatusFrame, FourBytes) {
    EXPECT_EQ(DeliveryStatusFrame(9), QByteArray::fromHex("5A5B09D2"));
    EXPECT_EQ(DeliveryStatusFrame(200), QByteArray::fromHex("5A5BC8D2"));
}

}  // namespace
}  // namespace zimu
