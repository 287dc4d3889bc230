// "读出生产图形" from the menu against zimu-sim: the hidden button's work runs, the
// "ok" box comes, and both pictures lie in the program folder.
#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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
    // The drawing is up before the "ok" box, and stays.
    auto picture = [&] { return w->findChild<QLabel*>(QStringLiteral("Picture1")); };
    bool drawingUpWithTheBox = false;
    op_.whileMessageShown = [&](const auto&) {
        drawingUpWithTheBox = picture() != nullptr && picture()->isVisible();
    };
    action->trigger();
    op_.whileMessageShown = nullptr;
    EXPECT_EQ(op_.texts(Kind::Message), QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(drawingUpWithTheBox);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text32")->text(), QStringLiteral("56680"));
    EXPECT_TRUE(Child<QLineEdit>(*w, "Text32")->isHidden());
    QLabel* shown = Child<QLabel>(*w, "Picture1");
    EXPECT_TRUE(shown->isVisible());
    // The 1280 x 800 drawing scaled into the 960 x 600 field.
    EXPECT_EQ(shown->pixmap().size(), QSize(960, 600));
    EXPECT_TRUE(shown->window()->windowTitle().endsWith(QStringLiteral("S0")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(QImage(dir_.filePath(QStringLiteral("Mypic/S0.jpg"))).size(), QSize(720, 450));
    EXPECT_EQ(QImage(dir_.filePath(QStringLiteral("MypicX/xS0.jpg"))).size(), QSize(240, 150));
}

}  // namespace
}  // namespace zimu::app::test
