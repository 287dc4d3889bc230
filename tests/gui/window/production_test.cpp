// "读出生产图形" from the menu against zimu-sim: the hidden button's work runs, the
// "ok" box comes, and both pictures lie in the program folder.
#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

TEST_F(WindowTest, ProductionGraphicIsReadFromTheMenuWhileItsButtonStaysHidden) {
    SimProcess sim;
    auto w = startOn(sim);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(Child<QPushButton>(*w, "Command20")->isHidden());
    EXPECT_EQ(Child<QPushButton>(*w, "Command20")->text(), QStringLiteral("读出生产图形"));

    QAction* action = w->findChild<QAction*>(QStringLiteral("actionReadProductionGraphic"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("读出生产图形…"));
    action->trigger();
    EXPECT_EQ(op_.texts(Kind::Message), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(QImage(dir_.filePath(QStringLiteral("Mypic/S0.jpg"))).size(), QSize(720, 450));
    EXPECT_EQ(QImage(dir_.filePath(QStringLiteral("MypicX/xS0.jpg"))).size(), QSize(240, 150));
}

}  // namespace
}  // namespace zimu::app::test
