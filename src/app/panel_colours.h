#pragma once

#include <QColor>
#include <QWidget>

namespace zimu::app {

// The system colours the layout names, as the classic desktop defined them.
inline QColor InactiveBorderColour() {
    return QColor(212, 208, 200);
}
inline QColor InactiveTitleBarColour() {
    return QColor(191, 205, 219);
}
// Background of a box whose display time is counting down.
inline QColor CountdownColour() {
    return QColor(255, 128, 128);
}

// The background of a panel (frame) or of a text box; an invalid colour gives
// back the standard one.
void SetPanelBackground(QWidget* panel, const QColor& colour);
void SetBoxBackground(QWidget* box, const QColor& colour);
QColor BoxBackground(const QWidget* box);

}  // namespace zimu::app
