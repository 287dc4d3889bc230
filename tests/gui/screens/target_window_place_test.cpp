// "发送目标…" opens its window beside the main window on the main window's screen,
// wherever the main window stands: near the right edge it must not cover the
// buttons of the caption editor or the top row.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

#include "window_fixture.h"

namespace zimu::app::test {
namespace {

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of w the operator sees, on the screen: its rectangle clipped by every
// parent up to its window (frames, the scrolling inner area).
QRect SeenOnScreen(const QWidget* w) {
    QRect seen = w->rect();
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        seen &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (p->isWindow()) {
            break;
        }
    }
    return seen.isEmpty() ? QRect() : QRect(w->mapToGlobal(seen.topLeft()), seen.size());
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QTextEdit*>(w) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
           qobject_cast<const QTreeWidget*>(w) != nullptr ||
           qobject_cast<const QMenuBar*>(w) != nullptr ||
           (qobject_cast<const QLabel*>(w) != nullptr &&
            !qobject_cast<const QLabel*>(w)->text().isEmpty());
}

// The controls of the main window that the target window hides, one line each.
QStringList CoveredControls(Form1& w, const QString& where) {
    QStringList covered;
    const QRect targets = w.targetDialog()->frameGeometry();
    for (const QWidget* control : w.findChildren<QWidget*>()) {
        if (control->window() != &w || !control->isVisible() || !IsControl(control)) {
            continue;
        }
        const QRect seen = SeenOnScreen(control);
        if (seen.intersects(targets)) {
            covered << QStringLiteral("%1: %2 %3 under the target window %4")
                           .arg(where, control->objectName(), Describe(seen), Describe(targets));
        }
    }
    return covered;
}

class TargetWindowPlace : public WindowTest {
  protected:
    // The target window opened with the main window's frame at that place.
    QStringList openWith(Form1& w, const QString& where, const std::function<QPoint()>& place) {
        if (w.targetDialog() != nullptr) {
            w.targetDialog()->close();
        }
        w.move(place());
        QCoreApplication::processEvents();
        w.showTargetPanel();
        QDialog* targets = w.targetDialog();
        EXPECT_NE(targets, nullptr);
        if (targets == nullptr) {
            return {where + QStringLiteral(": no target window")};
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(targets));
        QStringList faults = CoveredControls(w, where);
        const QRect available = w.screen()->availableGeometry();
        if (!available.contains(targets->frameGeometry())) {
            faults << where + QStringLiteral(": the target window %1 is not within the screen %2")
                                  .arg(Describe(targets->frameGeometry()), Describe(available));
        }
        return faults;
    }
};

TEST_F(TargetWindowPlace, BesideTheWindowCoveringNoControlWhereverTheWindowStands) {
    auto w = startWithoutPort();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QStringList faults;
    for (const int mode : {0, 5, 6}) {
        w->selectSendMode(mode);
        QCoreApplication::processEvents();
        const QRect available = w->screen()->availableGeometry();
        const QString where = QStringLiteral("mode %1").arg(mode);
        // At the right edge of the screen (where it covered "追加发送" and the top row),
        // at the left edge, and in the middle.
        faults << openWith(*w, where + QStringLiteral(", at the right edge"), [&] {
            return QPoint(available.right() + 1 - w->frameGeometry().width(), available.top());
        });
        faults << openWith(*w, where + QStringLiteral(", at the left edge"),
                           [&] { return available.topLeft(); });
        faults << openWith(*w, where + QStringLiteral(", in the middle"), [&] {
            return QPoint(available.center().x() - w->frameGeometry().width() / 2,
                          available.top() + 20);
        });
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zimu::app::test
