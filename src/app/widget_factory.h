#pragma once

#include <QString>
#include <QWidget>

#include <utility>

namespace zimu::app {

// Creates a control with its kind-and-number name as object name, so that tests and
// style rules find it: named<QPushButton>("Command25_0", parent).
template <class W, class... Args>
W* named(const QString& objectName, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(objectName);
    return w;
}

// The object name of element index of a control array: "Command25" 0 -> "Command25_0".
inline QString indexedName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}

}  // namespace zimu::app
