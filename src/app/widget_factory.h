#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

#include <utility>

namespace zimu::app {

// Creates a control with its kind-and-number name as object name, so that tests and
// style rules find it: named<QPushButton>("Command25_0", parent).
template <class W, class... Args>
W* Named(const QString& objectName, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(objectName);
    return w;
}

// The object name of element index of a control array: "Command25" 0 -> "Command25_0".
inline QString IndexedName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}

// A drawn separator line and a drawn box, under their names ("Line5", "Shape3").
inline QFrame* NamedLine(const QString& objectName, QWidget* parent) {
    auto* f = Named<QFrame>(objectName, parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
inline QFrame* NamedBox(const QString& objectName, QWidget* parent) {
    auto* f = Named<QFrame>(objectName, parent);
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace zimu::app
