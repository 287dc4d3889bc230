/*
 * Pins the ink thresholds and the behaviour of PackDots on small hand-drawn surfaces built with
 * SurfaceWith. A surface packs row after row with the leftmost dot in bit 7, and withCheck appends
 * the XOR of the data bytes. A pixel is ink only when its colour number is strictly below the
 * threshold. Rounding to 16 stretches the surface's logical width instead of padding, and that
 * scale stays on the surface for later packings.
 */
#include <QByteArray>

#include <gtest/gtest.h>

#include "graphics/byte_dots.h"
#include "graphics/ink_threshold.h"
#include "graphics/pack_dots.h"
#include "picture_helpers.h"

namespace zimu {
namespace {

using test::SurfaceWith;

TEST(InkThresholdTest, CallersThresholds) {
    // Each step of the argument moves the picture threshold by 4096: 14,041,088 + 50 * 4096 =
    // 14,245,888, and -650 gives 14,041,088 - 2,662,400 = 11,378,688.
    EXPECT_EQ(PictureInkThreshold(50).value, 14245888);
    EXPECT_EQ(PictureInkThreshold(0).value, 14041088);
    EXPECT_EQ(PictureInkThreshold(-650).value, 11378688);
    EXPECT_EQ(LogoInkThreshold(650).value, 16703488);
    EXPECT_EQ(QrInkThreshold(650).value, 16777215);
    // QR thresholds use the same 4096 step from 14,114,815, so 650 reaches 16,777,215, the colour
    // number of white.
    EXPECT_EQ(QrInkThreshold(0).value, 14114815);
    EXPECT_EQ(CharacterInkThreshold().value, 16777215);
    // Fractions count: half a step is 2048 colour numbers; a colour number below
    // 14,042,316.8 is ink, so 14,042,316 is and 14,042,317 is not.
    EXPECT_EQ(PictureInkThreshold(0.5).value, 14043136);
    EXPECT_EQ(PictureInkThreshold(2.5).value, 14051328);
    EXPECT_EQ(PictureInkThreshold(-0.5).value, 14039040);
    EXPECT_EQ(PictureInkThreshold(0.3).value, 14042317);
}

TEST(InkThresholdTest, ColourNumberHasRedInTheLowByte) {
    // 217 * 65536 = 14,221,312; adding 96 * 256 gives 14,245,888, the picture threshold for 50.
    EXPECT_EQ(ColourNumber(qRgb(0, 0, 217)), 14221312u);
    EXPECT_EQ(ColourNumber(qRgb(0, 96, 217)), 14245888u);
    EXPECT_EQ(ColourNumber(qRgb(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ColourNumber(qRgb(255, 255, 255)), 16777215u);
}

TEST(PackDotsTest, ThresholdIsStrictlyBelow) {
    // Dots 0..4: blue 217 (ink), blue 217 green 96 (exactly the threshold: not ink),
    // white, one below the threshold (ink), blue 218 (not ink); the rest white.
    const QRgb colours[8] = {qRgb(0, 0, 217),     qRgb(0, 96, 217),   qRgb(255, 255, 255),
                             qRgb(255, 95, 217),  qRgb(0, 0, 218),    qRgb(255, 255, 255),
                             qRgb(255, 255, 255), qRgb(255, 255, 255)};
    DrawingSurface surface;
    surface.reset(8, 1);
    for (int x = 0; x < 8; ++x) {
        surface.image().setPixel(x, 0, colours[x]);
    }
    const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::None);
    // Dots 0 and 3 are ink, which sets bits 7 and 4 to give 0x90; with a single data byte, the
    // check equals that byte.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("9090"));
}

TEST(PackDotsTest, WhiteIsNeverInkNotEvenForTheCharacterThreshold) {
    DrawingSurface surface = SurfaceWith(8, 1, [](int, int) { return false; });
    surface.image().setPixel(7, 0, qRgb(254, 255, 255));
    const DotMatrix dots = PackDots(surface, CharacterInkThreshold(), WidthRounding::None);
    // White's colour number 16,777,215 equals both thresholds and so is never below them; 0xFFFFFE
    // at dot 7 is below, giving 0x01.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("0101"));
    EXPECT_EQ(PackDots(surface, QrInkThreshold(650), WidthRounding::None).withCheck(),
              QByteArray::fromHex("0101"));
}

TEST(PackDotsTest, WhiteSurfaceOf16By2) {
    DrawingSurface surface = SurfaceWith(16, 2, [](int, int) { return false; });
    const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::To16);
    EXPECT_EQ(dots.columns, 16);
    EXPECT_EQ(dots.rows, 2);
    // Four zero bytes for 16 x 2 and a zero check.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("0000000000"));
}

TEST(PackDotsTest, RowsTopToBottomLeftmostDotInBit7AndXorCheck) {
    // Row 0: dots 0 and 9; row 1: dots 7, 8 and 15.
    DrawingSurface surface = SurfaceWith(16, 2, [](int x, int y) {
        return (y == 0 && (x == 0 || x == 9)) || (y == 1 && (x == 7 || x == 8 || x == 15));
    });
    const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::None);
    // 16 columns make two whole bytes per row; row 0 dot 9 is bit 6 of byte 1, 0x40.
    EXPECT_EQ(dots.bytesPerRow(), 2);
    // 80 40 01 81, check 80^40^01^81 = 40.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("8040018140"));
    EXPECT_TRUE(dots.dotAt(9, 0));
    EXPECT_FALSE(dots.dotAt(8, 0));
    EXPECT_TRUE(dots.dotAt(15, 1));
}

TEST(PackDotsTest, RoundingStretchesTheSurfaceInsteadOfPadding) {
    // 10 pixels, only the last one black: stretched to 16 columns the last pixel
    // covers the last two logical columns, so no white padding appears on the right.
    DrawingSurface surface = SurfaceWith(10, 1, [](int x, int) { return x == 9; });
    const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::To16);
    EXPECT_EQ(dots.columns, 16);
    // Columns 14 and 15 both sample pixel 9, setting the low two bits of byte 1 to give 00 03 and
    // check 03.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("000303"));
    // The stretched scale stays for the next packing (the character download).
    EXPECT_EQ(surface.logicalWidth(), 16);
    EXPECT_EQ(surface.pixelWidth(), 10);
    // colourNumberAt takes logical columns: 14 maps to black pixel 9 and 13 to white pixel 8.
    EXPECT_EQ(surface.colourNumberAt(14, 0), 0u);
    EXPECT_EQ(surface.colourNumberAt(13, 0), 0xFFFFFFu);
    EXPECT_EQ(PackDots(surface, CharacterInkThreshold(), WidthRounding::None).columns, 16);
}

TEST(PackDotsTest, WidthAlreadyAMultipleOf16IsKept) {
    DrawingSurface surface = SurfaceWith(32, 3, [](int x, int) { return x < 16; });
    const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::To16);
    EXPECT_EQ(dots.columns, 32);
    // Each of three rows packs to FF FF 00 00, and six FF bytes XOR to 00.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("FFFF0000FFFF0000FFFF000000"));
}

TEST(PackDotsTest, RoundUpTo16) {
    EXPECT_EQ(RoundUpTo16(733), 736);
    EXPECT_EQ(RoundUpTo16(300), 304);
    EXPECT_EQ(RoundUpTo16(1024), 1024);
    // 1 rounds up to 16, and exact multiples of 16 stay as they are.
    EXPECT_EQ(RoundUpTo16(1), 16);
}

TEST(PackDotsTest, EmptySurfacePacksToNothing) {
    DrawingSurface surface;
    const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::To16);
    // A default surface gives no columns, no data and only the check byte 00.
    EXPECT_EQ(dots.withCheck(), QByteArray::fromHex("00"));
    EXPECT_EQ(dots.columns, 0);
}

TEST(ByteAsDotsTest, EntryKIsBitK) {
    // 0xA5 is 1010 0101, so entries 7, 5, 2 and 0 are true.
    const std::array<bool, 8> flags = ByteAsDots(0xA5);
    // Entries 7 down to 0.
    const std::array<bool, 8> expected7to0 = {true, false, true, false, false, true, false, true};
    for (int k = 7; k >= 0; --k) {
        EXPECT_EQ(flags[static_cast<std::size_t>(k)], expected7to0[static_cast<std::size_t>(7 - k)])
            << "entry " << k;
    }
    EXPECT_EQ(ByteAsDots(0x00), (std::array<bool, 8>{}));
    EXPECT_EQ(ByteAsDots(0xFF),
              (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    // Entry 7 is the top bit, the same bit that holds a row's leftmost dot.
    EXPECT_EQ(ByteAsDots(0x80)[7], true);
    EXPECT_EQ(ByteAsDots(0x80)[6], false);
}

}  // namespace
}  // namespace zimu
