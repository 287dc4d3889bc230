// The keypad's and the overlay test's frames byte by byte, check bytes included.
#include <gtest/gtest.h>

#include "common/bytes.h"
#include "protocol/keypad_frames.h"

namespace zimu {
namespace {

// Each case pairs a builder call with the exact frame it must produce, written as uppercase hex,
// so one string comparison covers every byte of the frame.
TEST(KeypadFrames, BytesOfEachKey) {
    const struct {
        const char* what;
        QByteArray frame;
        const char* hex;
    } cases[] = {
        {"step 15, right, move", MoveResizeFrame(ArrowKey::Right, ArrowMode::Move, 15),
         "5A5BFFE1010200000F0C"},
        {"step 255, up, zoom", MoveResizeFrame(ArrowKey::Up, ArrowMode::Zoom, 255),
         "5A5BFFE101030100FFFC"},
        {"step 0, left, move", MoveResizeFrame(ArrowKey::Left, ArrowMode::Move, 0),
         "5A5BFFE1010100000000"},
        {"关闭OSD", DisplayAttributeFrame(OsdAttribute(false)), "5A5BFFE2020103"},
        {"恢复OSD", DisplayAttributeFrame(OsdAttribute(true)), "5A5BFFE2020002"},
        {"较暗不描边", DisplayAttributeFrame(BrightnessAttribute(5)), "5A5BFFE2000505"},
        {"黑色", DisplayAttributeFrame(BrightnessAttribute(6)), "5A5BFFE2000606"},
        {"显示数据", DisplayAttributeFrame(DataOverlayAttribute(true)), "5A5BFFE2010100"},
        {"关闭数据", DisplayAttributeFrame(DataOverlayAttribute(false)), "5A5BFFE2010001"},
        {"style 12 to device 7", GraphicStyleFrame(7, 12), "5A5B07E30C"},
        {"style 0 before any resolution", GraphicStyleFrame(0, 0), "5A5B00E300"},
        {"save", SaveGraphicFrame(), "5A5BFFE4"},
        {"read parameters", ReadGraphicParamsFrame(), "5A5BFFE0"},
        {"clear", ClearCharactersFrame(), "5A5BFFE7"},
        {"overlay 3, 300, 2", OverlayTestFrame(3, 300, 2), "5A5BFFE60304012C012D06"},
        {"overlay count 0", OverlayTestFrame(9, 100, 0), "5A5BFFE6090009"},
    };
    // The label goes into the failure message so a wrong frame names its case, and EXPECT rather
    // than ASSERT lets the remaining cases still run after one fails.
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(c.frame), QString::fromLatin1(c.hex)) << c.what;
    }
}

TEST(KeypadFrames, DefaultOverlayTestShowsCodes0To53FromPosition1) {
    // Codes take two bytes each after a six-byte head, so codes 0 to 53 fill offsets 6 to 113,
    // code 53 sits at 6 + 53 × 2 = 112, and the check byte at 114 makes 115 bytes.
    const QByteArray frame = OverlayTestFrame(1, 0, 54);
    ASSERT_EQ(frame.size(), 115);
    EXPECT_EQ(ToHex(frame.left(8)), QStringLiteral("5A5BFFE6016C0000"));
    EXPECT_EQ(ToHex(frame.mid(112, 2)), QStringLiteral("0035"));  // code 53
    // The final byte is recomputed with XorBytes over the frame from offset 4 to 114 instead of
    // being written out in hex.
    EXPECT_EQ(static_cast<quint8>(frame.back()), XorBytes(frame, 4, 114));
}

}  // namespace
}  // namespace zimu
