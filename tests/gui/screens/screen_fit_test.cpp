// The main window on a small screen: wholly on it in every send mode with each lower
// panel open, also when it opened low on the screen; what does not fit scrolls, and
// every part of it can be scrolled into view.
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

#include "window_fixture.h"

namespace zimu::app::test {
namespace {

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with the window's fit on its screen now, one line per fault.
QStringList FitFaults(Form1& w, const QString& where) {
    QCoreApplication::processEvents();
    QStringList faults;
    const QRect available = w.screen()->availableGeometry();
    if (!available.contains(w.frameGeometry())) {
        faults << where + QStringLiteral(": frame ") + Describe(w.frameGeometry()) +
                      QStringLiteral(" not within ") + Describe(available);
    }
    QWidget* inner = w.innerArea();
    auto* view = qobject_cast<QScrollArea*>(w.centralWidget());
    if (view == nullptr) {
        if (w.centralWidget() != inner || inner->size() != w.centralWidget()->size()) {
            faults << where + QStringLiteral(": the inner area is not shown whole");
        }
        return faults;
    }
    const QSize seen = view->viewport()->size();
    const int down = std::max(0, inner->height() - seen.height());
    const int across = std::max(0, inner->width() - seen.width());
    if (down == 0 && across == 0) {
        faults << where + QStringLiteral(": scrolls though everything fits");
    }
    if (view->verticalScrollBar()->maximum() != down ||
        view->horizontalScrollBar()->maximum() != across) {
        faults << where + QStringLiteral(": scrolls %1 x %2 of %3 x %4 hidden")
                              .arg(view->horizontalScrollBar()->maximum())
                              .arg(view->verticalScrollBar()->maximum())
                              .arg(across)
                              .arg(down);
    }
    return faults;
}

TEST_F(WindowTest, WindowStaysOnTheScreenAndScrollsWhatDoesNotFit) {
    auto w = startWithoutPort();
    // Opened low on the screen, as a window manager or the operator may place it.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    w->hide();
    w->move(available.left() + 40, available.top() + available.height() / 2);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QStringList faults = FitFaults(*w, QStringLiteral("after start-up"));

    QAction* toggle = w->findChild<QAction*>(QStringLiteral("actionOtherFunctions"));
    ASSERT_NE(toggle, nullptr);
    for (int mode : {0, 2, 5, 6}) {
        const QString where = QStringLiteral("mode %1").arg(mode);
        w->selectSendMode(mode);
        faults << FitFaults(*w, where);
        w->showAddressBook();
        faults << FitFaults(*w, where + QStringLiteral(", address book"));
        toggle->trigger();  // the other-functions panel in the book's place
        faults << FitFaults(*w, where + QStringLiteral(", other functions"));
        toggle->trigger();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zimu::app::test
