#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zimu::app {

// Where a small window of the given frame size opens next to the main window's
// frame, on the screen area available: right of it, else left of it, else below,
// else above it, each wholly on the area. Where none fits, the place on the area
// that covers the fewest of the controls (then the least of their area, then the
// least of the main window); the controls are screen rectangles.
QPoint PlaceBesideWindow(const QRect& mainFrame, const QSize& frame, const QRect& available,
                         const QList<QRect>& controls);

// The screen rectangles of the controls a window shows (buttons, lists, boxes,
// labels, the menu bar), each as far as it is in view; windows it owns are left out.
QList<QRect> ShownControlsOnScreen(const QWidget& window);

}  // namespace zimu::app
