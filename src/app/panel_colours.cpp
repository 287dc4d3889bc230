/*
 * Sets a widget's background through its palette. An invalid colour restores the application
 * palette's colour for that role, so each setter also resets.
 */
#include "app/panel_colours.h"

#include <QApplication>
#include <QPalette>

namespace zimu::app {

namespace {

void SetRole(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(role, colour.isValid() ? colour : QApplication::palette(w).color(role));
    w->setPalette(palette);
}

}  // namespace

void SetPanelBackground(QWidget* panel, const QColor& colour) {
    SetRole(panel, QPalette::Window, colour);
    // Auto-fill is on only for a valid colour, so the standard background leaves the panel
    // unfilled.
    panel->setAutoFillBackground(colour.isValid());
}

void SetBoxBackground(QWidget* box, const QColor& colour) {
    SetRole(box, QPalette::Base, colour);
}

QColor BoxBackground(const QWidget* box) {
    return box->palette().color(QPalette::Base);
}

}  // namespace zimu::app
