#pragma once

#include <QStringList>

class QWidget;

namespace zimu::app::test {

// What an operator would find cut or covered in window: every visible named
// control must lie inside the window's visible area and inside its frames (one
// wholly outside them is not shown at all), and no two shown named controls may
// overlap unless one is a frame that contains the other. Controls of other windows
// (a dialog the window owns) are left to a check of that window. One line per
// fault, naming the controls and their rectangles.
QStringList LayoutFaults(QWidget* window);

}  // namespace zimu::app::test
