// The keypad, the overlay test and "读出图形参数" clicked against zimu-sim: the
// frames on the bus, the device's OSD state, the style display and the boxes shown.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "line_marker.h"
#include "protocol/targets.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

// Fixture for the keypad tests, run against a zimu-sim process. Each test gets a shown window
// whose broadcast target is already resolved. Helpers read the frames the simulator heard, read
// the first device's OSD object, and click a push button found by its object name.
class KeypadWindowTest : public WindowTest {
  protected:
    std::unique_ptr<Form1> startOn(const SimProcess& sim) {
        auto w = WindowTest::startOn(sim);
        w->show();  // the picture editor and the keypad follow the first painting
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The style frame goes where the window's last resolution went: a broadcast here.
        TargetSet broadcast = TargetSetFor(TargetChoice::Broadcast);
        // The pointer must be set before ComputeTargetResolution runs, because the resolution is
        // stored through it into the window's own record, and later sends read that record.
        broadcast.lastResolved = &w->lastResolved();
        ComputeTargetResolution(broadcast);
        return w;
    }
    // The frames the simulator recorded before the line marker, in send order. The tests compare
    // them whole as strings.
    static QStringList busFrames(const SimProcess& sim) {
        return zimu::test::SimFramesBeforeMarker(sim);
    }
    // A device without an "osd" member yields an empty object, so a missing key reads back as 0
    // through toInt.
    static QJsonObject osd(const SimProcess& sim) {
        return zimu::test::FirstSimDevice(sim).value(QStringLiteral("osd")).toObject();
    }
    static void click(const Form1& w, const char* name) {
        QTest::mouseClick(Child<QPushButton>(w, name), Qt::LeftButton);
    }
};

// Every keypad click but "RT" puts one frame on the bus: five frames for six button clicks. The
// closing report and the device's OSD state must agree with the keys pressed.
TEST_F(KeypadWindowTest, KeysChangeTheGraphicAndTheReportReadsItBack) {
    SimProcess sim;
    auto w = startOn(sim);
    QLineEdit* step = Child<QLineEdit>(*w, "Text28");
    // The value 300 is refused with "超过极限值", and the field is set back to 255, the highest
    // accepted step.
    step->setText(QStringLiteral("300"));
    EXPECT_EQ(op_.texts(Kind::Message), QStringList{QStringLiteral("超过极限值")});
    EXPECT_EQ(step->text(), QStringLiteral("255"));
    // Cleared so that the later check for an empty message list sees only what the keys produce.
    op_.clear();

    step->setText(QStringLiteral("20"));
    click(*w, "Command34_1");  // "→", move
    // The radio choice is made between the move and the zoom. It decides what the "↓" key changes:
    // here the half height.
    QTest::mouseClick(Child<QRadioButton>(*w, "Option1_1"), Qt::LeftButton);
    click(*w, "Command34_3");  // "↓", zoom: half height
    click(*w, "Command17_6");  // "黑色"
    click(*w, "Command27_0");  // "图形样式↑" from "0"
    click(*w, "Command5");     // "RT": nothing
    EXPECT_EQ(Child<QLineEdit>(*w, "Text25")->text(), QStringLiteral("S1"));
    EXPECT_TRUE(op_.texts(Kind::Message).isEmpty()) << op_.messages().join(u'|').toStdString();

    ASSERT_TRUE(Child<QPushButton>(*w, "Command29")->isEnabled());
    click(*w, "Command29");
    // The report reads the device back. Its 半高 of 40 is the same value the simulator holds in its
    // OSD state, checked below.
    EXPECT_EQ(op_.texts(Kind::Message),
              QStringList{QStringLiteral("样式：1\r\n水平：380\r\n垂直：288\r\n半宽：100\r\n"
                                         "半高：40\r\n颜色：黑色\r\n叠加数据：关")});
    EXPECT_EQ(busFrames(sim), (QStringList{"5A5BFFE1010200001417", "5A5BFFE1010401001410",
                                           "5A5BFFE2000606", "5A5BFFE301", "5A5BFFE0"}));
    EXPECT_EQ(osd(sim).value(QStringLiteral("half_height")).toInt(), 40);
}

// An empty count is refused with "输入应为数字" before anything is sent, so only the two later clicks
// reach the bus, one frame each.
TEST_F(KeypadWindowTest, OverlayTestRefusesAnEmptyFieldAndSendsTheDefaults) {
    SimProcess sim;
    auto w = startOn(sim);
    QLineEdit* count = Child<QLineEdit>(*w, "Text31");
    count->setText(QString());
    click(*w, "Command8");
    EXPECT_EQ(op_.texts(Kind::Message), QStringList{QStringLiteral("输入应为数字")});
    op_.clear();
    count->setText(QStringLiteral("2"));
    click(*w, "Command8");
    click(*w, "Command12");
    EXPECT_TRUE(op_.texts(Kind::Message).isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(busFrames(sim), (QStringList{"5A5BFFE601040000000104", "5A5BFFE7"}));
}

TEST_F(KeypadWindowTest, StyleDisplayShowsTheNewStyleBeforeTheSendIsReported) {
    // A silent device never answers, so each send ends in "通信错误！".
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,silent")});
    auto w = startOn(sim);
    QLineEdit* display = Child<QLineEdit>(*w, "Text25");
    display->setText(QStringLiteral("S5"));
    QStringList displayWhileBoxShown;
    // The hook runs while each message box is up. It records what the style display holds at that
    // moment, which shows whether the display changed before or after the failure was reported.
    op_.whileMessageShown = [&](const auto&) { displayWhileBoxShown << display->text(); };
    click(*w, "Command27_1");  // "图形样式↓": no acknowledgement comes
    // Reset before the captured locals go out of scope.
    op_.whileMessageShown = nullptr;
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("通信错误！")});
    EXPECT_EQ(displayWhileBoxShown, QStringList{QStringLiteral("S4")});
    EXPECT_EQ(display->text(), QStringLiteral("S4"));
    // The style frame goes out once even though no acknowledgement arrives.
    EXPECT_EQ(busFrames(sim), QStringList{"5A5BFFE304"});
}

TEST_F(KeypadWindowTest, ClosingDuringAnOperationSaysTheWindowClosesWhenItEnds) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,silent")});
    auto w = startOn(sim);
    // The close request lands 200 ms into MU's 1550 ms wait, so it arrives while the operation is
    // still running.
    QTimer::singleShot(200, w.get(), [&w] { w->close(); });
    click(*w, "Command6");  // "MU" waits 1550 ms for an answer that never comes
    EXPECT_EQ(op_.texts(Kind::BusyNotice),
              QStringList{QStringLiteral("正在进行的操作结束后，窗口将关闭…")});
    // Gives the window up to 100 × 10 ms = 1 s after the click returns to hide itself.
    for (int i = 0; i < 100 && w->isVisible(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(w->isVisible());
}

// With no answer to MU, only MU's own frame is sent. The operator gets one untitled "通信错误！" box,
// and the style display keeps "0".
TEST_F(KeypadWindowTest, MuWithoutAnAnswerSendsNoStyle) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,silent")});
    auto w = startOn(sim);
    click(*w, "Command6");
    const auto boxes = shownOf(Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("通信错误！"));
    EXPECT_EQ(boxes[0].title, QString());
    EXPECT_EQ(Child<QLineEdit>(*w, "Text25")->text(), QStringLiteral("0"));
    EXPECT_EQ(busFrames(sim), QStringList{"5A5BFFE0"});
}

}  // namespace
}  // namespace zimu::app::test
