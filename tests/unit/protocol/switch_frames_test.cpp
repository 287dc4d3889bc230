// The other-functions panel's frames and the read-back requests, byte by byte,
// and which list entry or item sends what.
#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

#include "protocol/readback_frames.h"
#include "protocol/switch_frames.h"

namespace zimu {
namespace {

// Three targets: broadcast FF alone, device 3 alone, and broadcast FF with a queue of three
// addresses, whose count 3 matches the three queue bytes.
const ResolvedTarget kBroadcast{0xFF, 0, {}};
const ResolvedTarget kDevice3{0x03, 0, {}};
const ResolvedTarget kQueue579{0xFF, 3, QByteArray::fromHex("050709")};

// Frame and trailing queue are joined by '|' so that one string compares both. The overload below
// leaves the queue side empty for builders that return a single QByteArray.
QByteArray HexOf(const FrameAndQueue& f) {
    return f.frame.toHex().toUpper() + "|" + f.queue.toHex().toUpper();
}
// A frame written whole, queue included.
QByteArray HexOf(const QByteArray& whole) {
    return whole.toHex().toUpper() + "|";
}

// The function switch writes the count and the queue inside its frame. Captions, restart, display
// items and video source end their frame with the count and hand the queue back to be written
// after it.
TEST(SwitchFrames, EveryFrameHasItsExactBytes) {
    const struct {
        const char* name;
        std::function<QByteArray()> build;
        const char* hex;  // frame | queue written after it
    } cases[] = {
        {"switch 10 (⒓) to the queue 5, 7, 9: one write",
         [] { return HexOf(*FunctionSwitchFrame(kQueue579, 10)); }, "5A5BFF13000A03050709|"},
        {"switch 8 broadcast", [] { return HexOf(*FunctionSwitchFrame(kBroadcast, 8)); },
         "5A5BFF13000800|"},
        {"switch 17 to device 3", [] { return HexOf(*FunctionSwitchFrame(kDevice3, 17)); },
         "5A5B0313001100|"},
        {"captions off broadcast", [] { return HexOf(CaptionsSwitchFrame(kBroadcast, false)); },
         "5A5BFF190000|"},
        {"captions on to the queue", [] { return HexOf(CaptionsSwitchFrame(kQueue579, true)); },
         "5A5BFF190103|050709"},
        {"restart to device 3", [] { return HexOf(TargetedRestartFrame(kDevice3)); },
         "5A5B03150500|"},
        {"restart to the queue", [] { return HexOf(TargetedRestartFrame(kQueue579)); },
         "5A5BFF150503|050709"},
        {"全部打开（不保存） to device 3",
         [] { return HexOf(DisplayItemsFrame(kDevice3, *DisplayItemsForEntry(16))); },
         "5A5B0313000700|"},
        {"全部关闭（保存） to the queue",
         [] { return HexOf(DisplayItemsFrame(kQueue579, *DisplayItemsForEntry(0))); },
         "5A5BFF13010003|050709"},
        {"仅开台标（保存） broadcast",
         [] { return HexOf(DisplayItemsFrame(kBroadcast, *DisplayItemsForEntry(4))); },
         "5A5BFF13010400|"},
        {"video source 7 to the queue", [] { return HexOf(*VideoSourceFrame(kQueue579, 7)); },
         "5A5BFF140703|050709"},
        {"video source 0 broadcast", [] { return HexOf(*VideoSourceFrame(kBroadcast, 0)); },
         "5A5BFF140000|"},
        {"caption information of 7", [] { return HexOf(CaptionInfoRequestFrame(7)); },
         "5A5B0784FE|"},
        {"static caption of 254", [] { return HexOf(StaticCaptionRequestFrame(254)); },
         "5A5BFE905509|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.build(), QByteArray(c.hex)) << c.name;
    }
}

// Valid function codes run from 8 to 17, video sources from 0 to 7, and list entries from 0 to 7
// and from 9 to 16. Any other value yields an empty optional, so no frame exists to send.
TEST(SwitchFrames, CodesAndEntriesOutsideTheirRangesSendNothing) {
    for (const int code : {-1, 0, 7, 18, 255}) {
        EXPECT_FALSE(FunctionSwitchFrame(kBroadcast, code)) << code;
    }
    for (const int source : {-1, 8, 9}) {
        EXPECT_FALSE(VideoSourceFrame(kBroadcast, source)) << source;
    }
    for (const int entry : {-1, 8, 17, 18}) {
        EXPECT_FALSE(DisplayItemsForEntry(entry)) << entry;
    }
    // Entries 0 to 7 save and use the entry itself as the mask. Entries 9 to 16 do not save and
    // use entry − 9: 9 gives 0, and 16 gives 7, as the 0700 bytes sent for entry 16 show.
    EXPECT_EQ(DisplayItemsForEntry(9)->mask, 0);
    EXPECT_FALSE(DisplayItemsForEntry(9)->save);
    EXPECT_EQ(DisplayItemsForEntry(7)->mask, 7);
    EXPECT_TRUE(DisplayItemsForEntry(7)->save);
}

TEST(SwitchFrames, ItemsSendTheirCodes) {
    // Item index -> code; ⒓ (1) and ⒚ (18) both send 10, code 11 is never sent.
    const std::pair<int, int> items[] = {{0, 8},   {17, 9},  {1, 10},  {18, 10}, {12, 12},
                                         {13, 13}, {15, 14}, {16, 15}, {14, 16}, {19, 17}};
    // The mapping from item to code does not follow the index order: items 14, 15 and 16 give 16,
    // 14 and 15.
    for (const auto& [item, code] : items) {
        EXPECT_EQ(SwitchCodeForItem(item), code) << item;
    }
    // Items without a code get an empty optional rather than a default code.
    for (const int item : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}) {
        EXPECT_FALSE(SwitchCodeForItem(item)) << item;
    }
}

}  // namespace
}  // namespace zimu
