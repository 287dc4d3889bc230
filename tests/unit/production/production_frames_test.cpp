// The production read's frame, its continue byte, and how a length splits.
#include <gtest/gtest.h>

#include "protocol/production_frames.h"

namespace zimu {
namespace {

// Both requests are fixed: the read is the usual frame start with broadcast address FF and command
// E9 and nothing after it, and the continue request is the single byte 77 on its own.
TEST(ProductionFrames, RequestAndContinueBytes) {
    EXPECT_EQ(ReadProductionGraphicFrame(), QByteArray::fromHex("5A5BFFE9"));
    EXPECT_EQ(ProductionContinueByte(), QByteArray::fromHex("77"));
}

// The length comes only from exactly two bytes, high byte first: DD68 is 0xDD × 256 + 0x68 = 56576
// + 104 = 56680. One byte or three bytes give nullopt rather than a partial or truncated value.
TEST(ProductionFrames, LengthIsHighByteFirstAndOnlyFromTwoBytes) {
    EXPECT_EQ(ParseProductionLength(QByteArray::fromHex("DD68")), 56680);
    EXPECT_EQ(ParseProductionLength(QByteArray::fromHex("FFFF")), 65535);
    EXPECT_EQ(ParseProductionLength(QByteArray::fromHex("0000")), 0);
    EXPECT_EQ(ParseProductionLength(QByteArray::fromHex("DD")), std::nullopt);
    EXPECT_EQ(ParseProductionLength(QByteArray::fromHex("DD6800")), std::nullopt);
}

// The first part is the length capped at 32000 and the rest is what remains. Nothing caps the
// rest, so 65535 leaves 33535, and a length of 0 gives two empty parts.
TEST(ProductionFrames, LengthSplitsAt32000Bytes) {
    const struct {
        int length;
        int first;
        int rest;
    } cases[] = {
        {56680, 32000, 24680}, {32001, 32000, 1}, {32000, 32000, 0},
        {1000, 1000, 0},       {0, 0, 0},         {65535, 32000, 33535},
    };
    for (const auto& c : cases) {
        const ProductionParts parts = ProductionPartsOf(c.length);
        EXPECT_EQ(parts.first, c.first) << c.length;
        EXPECT_EQ(parts.rest, c.rest) << c.length;
    }
}

}  // namespace
}  // namespace zimu
