/*
 * Lays out widgets from twip coordinates. Each call converts twips to pixels through the held
 * Twips and sets the widget's geometry or position, and rectTwips converts a geometry back to
 * twips. placeWithLabel builds one form row, and IsFramelessPanel recognises this namespace's
 * panels that derive straight from QWidget.
 */
#include "app/panels/placement.h"

#include <QByteArray>
#include <QLabel>
#include <QWidget>

namespace zimu::app {

void Placement::place(QWidget* w, int left, int top, int width, int height) const {
    w->setGeometry(twips_.rect(left, top, width, height));
}

void Placement::moveTo(QWidget* w, int left, int top) const {
    w->move(twips_.px(left), twips_.px(top));
}

QRect Placement::rectTwips(const QWidget* w) const {
    const QRect r = w->geometry();
    return QRect(twips_.tw(r.x()), twips_.tw(r.y()), twips_.tw(r.width()), twips_.tw(r.height()));
}

void Placement::placeWithLabel(const QString& caption, QWidget* control, int left, int top,
                               int labelWidth, int width) const {
    auto* label = new QLabel(caption, control->parentWidget());
    // The label belongs to the control's parent. It starts 30 twips below the control's top and is
    // 300 tall, against the control's 330.
    place(label, left, top + 30, labelWidth, 300);
    place(control, left + labelWidth, top, width, 330);
}

bool IsFramelessPanel(const QWidget* w) {
    const QMetaObject* type = w->metaObject();
    // Only a direct QWidget subclass qualifies, so a class derived through QGroupBox or any other
    // widget does not, nor does one outside zimu::app.
    return type->superClass() == &QWidget::staticMetaObject &&
           QByteArray(type->className()).startsWith("zimu::app::");
}

}  // namespace zimu::app
