#include "layout_check.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include "app/panels/placement.h"

namespace zimu::app::test {

namespace {

// The operator's controls: named widgets, not the parts Qt builds inside them.
bool IsControl(const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && w->isVisible() &&
           w->width() > 0 && w->height() > 0;
}

// Inside another control that is not a plain container (a list's viewport, a
// box's line edit): it moves with its owner and is no control of its own.
bool InsideComposite(const QWidget* w, const QWidget* window) {
    // A window's own scrolling view (a small screen) holds the window's controls.
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const QWidget* ownView = main != nullptr ? main->centralWidget() : nullptr;
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        if (p == ownView) {
            continue;
        }
        if (qobject_cast<const QAbstractScrollArea*>(p) != nullptr ||
            qobject_cast<const QComboBox*>(p) != nullptr) {
            return true;
        }
    }
    return false;
}

// A frame may hold other controls: a group box, a drawn box or line, or a panel
// without a frame of its own. Any other control covering another is a fault.
bool IsFrame(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) != nullptr ||
           w->metaObject() == &QFrame::staticMetaObject || IsFramelessPanel(w);
}

QString Describe(const QWidget* w, const QRect& r) {
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

}  // namespace

QStringList LayoutFaults(QWidget* window) {
    QRect area = window->rect();
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuBar()) {
        area.setTop(main->menuBar()->geometry().bottom() + 1);
    }
    std::vector<std::pair<QWidget*, QRect>> controls;
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Controls of another window (a dialog the window owns) are that window's.
        if (!IsControl(w) || w->isWindow() || w->window() != window || InsideComposite(w, window) ||
            qobject_cast<QMenuBar*>(w) != nullptr) {
            continue;
        }
        // A control hidden inside a hidden ancestor is not shown at all.
        if (!w->isVisibleTo(window)) {
            continue;
        }
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        // What its frames and the window leave of it: nothing means it is not
        // shown at all; a part means it is cut.
        QRect visible = r.intersected(area);
        for (const QWidget* p = w->parentWidget(); p != nullptr && p != window;
             p = p->parentWidget()) {
            visible = visible.intersected(QRect(p->mapTo(window, QPoint(0, 0)), p->size()));
        }
        if (visible.isEmpty()) {
            continue;
        }
        controls.emplace_back(w, r);
        if (visible != r) {
            cut << QStringLiteral("cut: ") + Describe(w, r);
        }
    }
    QStringList faults = cut;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [a, ra] = controls[i];
            const auto& [b, rb] = controls[j];
            if (!ra.intersects(rb) || (IsFrame(a) && ra.contains(rb)) ||
                (IsFrame(b) && rb.contains(ra)) || a->isAncestorOf(b) || b->isAncestorOf(a)) {
                continue;
            }
            faults << QStringLiteral("overlap: ") + Describe(a, ra) + QStringLiteral(" / ") +
                          Describe(b, rb);
        }
    }
    return faults;
}

}  // namespace zimu::app::test
