// Where a small window opens next to the main window: beside it where the screen has
// room, else over the part of the window with the fewest controls.
#include <gtest/gtest.h>

#include "app/beside_placement.h"

namespace zimu::app::test {
namespace {

TEST(BesidePlacement, BesideTheWindowWhereTheScreenHasRoom) {
    const QRect screen(0, 0, 1366, 768);
    const QSize small(250, 200);
    struct Case {
        const char* where;
        QRect window;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 50, 700, 500}, {800, 50}},
        {"near the right edge: on the left", {600, 50, 760, 500}, {350, 50}},
        {"low on the screen: slides up beside it", {100, 700, 700, 60}, {800, 568}},
        {"as wide as the screen: below, at its right edge", {0, 0, 1366, 500}, {1116, 500}},
        {"as wide as the screen and low: above", {0, 300, 1366, 468}, {1116, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceBesideWindow(c.window, small, screen, {}), c.expected) << c.where;
    }
}

TEST(BesidePlacement, OnAnotherScreenItStaysOnThatScreen) {
    // The second screen lies right of the first; the window is near its right edge.
    const QRect second(1366, 0, 1280, 1024);
    const QRect window(1366 + 900, 100, 370, 400);
    const QPoint place = PlaceBesideWindow(window, {250, 200}, second, {});
    EXPECT_EQ(place, QPoint(1366 + 650, 100));
    EXPECT_TRUE(second.contains(QRect(place, QSize(250, 200))));
}

TEST(BesidePlacement, WithoutRoomAroundItCoversNoControlWhereItCan) {
    const QRect screen(0, 0, 1024, 600);
    const QRect window(0, 0, 1024, 600);
    // A column of buttons on the left, a text box across the top right; the lower
    // right quarter is empty.
    const QList<QRect> controls = {
        {10, 10, 100, 30}, {10, 50, 100, 30}, {10, 90, 100, 30}, {200, 10, 800, 250}};
    const QSize small(300, 200);
    const QPoint place = PlaceBesideWindow(window, small, screen, controls);
    const QRect placed(place, small);
    EXPECT_TRUE(screen.contains(placed));
    for (const QRect& control : controls) {
        EXPECT_FALSE(placed.intersects(control))
            << place.x() << "," << place.y() << " covers " << control.x() << "," << control.y();
    }
}

TEST(BesidePlacement, WhereEveryPlaceCoversAControlItCoversTheFewest) {
    const QRect screen(0, 0, 800, 600);
    const QRect window(0, 0, 800, 600);
    // Controls in a grid, one free cell at the lower left that the small window fits.
    QList<QRect> controls;
    for (int y = 0; y < 600; y += 100) {
        for (int x = 0; x < 800; x += 100) {
            if (x >= 200 || y < 400) {
                controls << QRect(x + 10, y + 10, 80, 80);
            }
        }
    }
    const QSize small(180, 180);
    const QPoint place = PlaceBesideWindow(window, small, screen, controls);
    int covered = 0;
    for (const QRect& control : controls) {
        covered += QRect(place, small).intersects(control) ? 1 : 0;
    }
    EXPECT_EQ(covered, 0) << place.x() << "," << place.y();

    // Larger than the free cell: it covers as few as any place can (two, beside the cell).
    const QSize larger(260, 180);
    const QPoint wide = PlaceBesideWindow(window, larger, screen, controls);
    covered = 0;
    for (const QRect& control : controls) {
        covered += QRect(wide, larger).intersects(control) ? 1 : 0;
    }
    EXPECT_EQ(covered, 2) << wide.x() << "," << wide.y();
}

}  // namespace
}  // namespace zimu::app::test
