#include "app/panels/placement.h"

#include <QByteArray>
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

bool isFramelessPanel(const QWidget* w) {
    const QMetaObject* type = w->metaObject();
    return type->superClass() == &QWidget::staticMetaObject &&
           QByteArray(type->className()).startsWith("zimu::app::");
}

}  // namespace zimu::app
