#include "app/panel_colours.h"

#include <QApplication>
#include <QPalette>

namespace zimu::app {

namespace {

void setRole(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(role, colour.isValid() ? colour : QApplication::palette(w).color(role));
    w->setPalette(palette);
}

}  // namespace

void setPanelBackground(QWidget* panel, const QColor& colour) {
    setRole(panel, QPalette::Window, colour);
    panel->setAutoFillBackground(colour.isValid());
}

void setBoxBackground(QWidget* box, const QColor& colour) {
    setRole(box, QPalette::Base, colour);
}

QColor boxBackground(const QWidget* box) {
    return box->palette().color(QPalette::Base);
}

}  // namespace zimu::app
