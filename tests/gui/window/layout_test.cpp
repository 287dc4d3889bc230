// Nothing the operator is shown is cut off or covered: in every send mode with
// every target choice, after every menu entry in every send mode, and in every
// window a menu entry opens.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>

#include "layout_check.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

class LayoutTest : public WindowTest {
  protected:
    // A window whose port is missing: menu entries that reach the device end at
    // once with the port's message (recorded), as they would on a desk.
    std::unique_ptr<Form1> startWithMissingPort() {
        mapPorts({QStringLiteral("COM1=/nonexistent/ttyZIMU1")});
        auto w = startWithoutPort();
        w->show();
        return w;
    }

    // The faults of the main window and of every other window now open.
    static QStringList faultsOfOpenWindows(Form1& w, const QString& where) {
        QStringList faults;
        for (const QString& fault : LayoutFaults(&w)) {
            faults << where + QStringLiteral(": ") + fault;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &w && top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) {
                for (const QString& fault : LayoutFaults(top)) {
                    faults << where + QStringLiteral(", window \"") + top->windowTitle() +
                                  QStringLiteral("\": ") + fault;
                }
            }
        }
        return faults;
    }

    // The windows a menu entry opened are closed again.
    static void closeOpenWindows(Form1& w) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &w && top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) {
                top->close();
            }
        }
        QCoreApplication::processEvents();
    }
};

// The entries of the menu bar's menus, in menu order.
QList<QAction*> MenuEntries(Form1& w) {
    QList<QAction*> entries;
    for (QAction* menu : w.menuBar()->actions()) {
        if (menu->menu() == nullptr) {
            continue;
        }
        for (QAction* entry : menu->menu()->actions()) {
            if (!entry->isSeparator() && entry->menu() == nullptr) {
                entries << entry;
            }
        }
    }
    return entries;
}

TEST_F(LayoutTest, EverySendModeAndTargetChoiceShowsEverythingWhole) {
    auto w = startWithoutPort();
    w->show();
    QStringList faults;
    for (int choice = 0; choice < 3; ++choice) {
        Child<QRadioButton>(*w, QStringLiteral("Option2_%1").arg(choice))->click();
        for (int mode = 0; mode < 7; ++mode) {
            w->selectSendMode(mode);
            QCoreApplication::processEvents();
            for (const QString& fault : LayoutFaults(w.get())) {
                faults << QStringLiteral("target %1, mode %2: %3").arg(choice).arg(mode).arg(fault);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every menu entry but "退出", in every send mode, with the windows it opens: the
// target panel's window, the two setup dialogs and the help viewer.
TEST_F(LayoutTest, EveryMenuEntryAndTheWindowsItOpensShowEverythingWhole) {
    auto w = startWithMissingPort();
    const QList<QAction*> entries = MenuEntries(*w);
    ASSERT_GE(entries.size(), 20);
    QStringList faults;
    QSet<QString> opened;
    for (int mode = 0; mode < 7; ++mode) {
        for (QAction* entry : entries) {
            if (entry->objectName() == QStringLiteral("actionExit")) {
                continue;
            }
            w->selectSendMode(mode);
            entry->trigger();
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("mode %1, %2").arg(mode).arg(entry->text());
            faults << faultsOfOpenWindows(*w, where);
            if (w->targetDialog() != nullptr && w->targetDialog()->isVisible()) {
                opened << QStringLiteral("target panel");
            }
            if (w->form2Visible()) {
                opened << QStringLiteral("Form2 use %1")
                              .arg(static_cast<int>(w->form2Window()->use()));
            }
            closeOpenWindows(*w);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The walk did reach every window the menus open.
    const QSet<QString> expected = {
        QStringLiteral("target panel"),
        QStringLiteral("Form2 use %1").arg(static_cast<int>(Form2::Use::Viewer)),
        QStringLiteral("Form2 use %1").arg(static_cast<int>(Form2::Use::WriteAddress)),
        QStringLiteral("Form2 use %1").arg(static_cast<int>(Form2::Use::FactoryOptions))};
    EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace zimu::app::test
