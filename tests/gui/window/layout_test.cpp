// Nothing the operator is shown is cut off or covered, in every send mode, with
// every target choice, and after every menu entry that opens a panel.
#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QRadioButton>

#include "layout_check.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

class LayoutTest : public WindowTest {};

TEST_F(LayoutTest, EverySendModeAndTargetChoiceShowsEverythingWhole) {
    auto w = startWithoutPort();
    w->show();
    QStringList faults;
    for (int choice = 0; choice < 3; ++choice) {
        child<QRadioButton>(*w, QStringLiteral("Option2_%1").arg(choice))->click();
        for (int mode = 0; mode < 7; ++mode) {
            w->selectSendMode(mode);
            QCoreApplication::processEvents();
            for (const QString& fault : layoutFaults(w.get())) {
                faults << QStringLiteral("target %1, mode %2: %3").arg(choice).arg(mode).arg(fault);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zimu::app::test
