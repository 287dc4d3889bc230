// The graphic layer the sim sends for 0xE9: the shown picture at its place, cut
// off at the 872 x 520 edges, nothing else lit.
#include <gtest/gtest.h>

#include "sim/production_bitmap.h"

namespace zimu::sim {
namespace {

TEST(ProductionBitmap, ShownPictureIsPlacedAtItsPositionAndCutAtTheEdges) {
    DeviceState state;
    EXPECT_EQ(ProductionBitmap(state), QByteArray(56680, '\0'));

    StaticGraphic graphic;
    graphic.bytesPerRow = 2;
    graphic.rows = 2;
    graphic.dots = QByteArray::fromHex(
        "8001"
        "4000");  // dots (0, 0), (15, 0), (1, 1)
    graphic.x = 3;
    graphic.y = 1;
    state.shownGraphic = graphic;
    QByteArray expected(56680, '\0');
    expected[109 * 1 + 0] = '\x10';  // line 1, dot 3
    expected[109 * 1 + 2] = '\x20';  // line 1, dot 18
    expected[109 * 2 + 0] = '\x08';  // line 2, dot 4
    EXPECT_EQ(ProductionBitmap(state), expected);

    // At dot 868 of line 519 only four dots of the first row are inside.
    graphic.dots = QByteArray(4, '\xFF');
    graphic.x = 868;
    graphic.y = 519;
    state.shownGraphic = graphic;
    expected.fill('\0');
    expected[109 * 519 + 108] = '\x0F';
    EXPECT_EQ(ProductionBitmap(state), expected);
}

}  // namespace
}  // namespace zimu::sim
