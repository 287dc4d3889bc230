// The other-functions panel against zimu-sim: the items' switches and restart with
// their notice, the display-item and video-source choices and their guards, the two
// read-back reports in the dialog window, and the refusals.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "app/panels/other_functions_panel.h"
#include "cli_process.h"
#include "line_marker.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

// Fixture for the other-functions panel against zimu-sim. It opens the panel from its menu action,
// clicks the numbered item labels, and sets a single target address through the target panel. It
// also picks list entries the way an operator's choice arrives.
class OtherFunctionsWindowTest : public WindowTest {
  protected:
    // The frames the bus heard, in order, as hex.
    static QStringList busFrames(const SimProcess& sim) {
        return zimu::test::SimFramesBeforeMarker(sim);
    }
    static QJsonObject device(const SimProcess& sim) { return zimu::test::FirstSimDevice(sim); }
    // Uses the base fixture's startOn, so the window is not shown until a test shows it.
    std::unique_ptr<Form1> openPanelOn(const SimProcess& sim) {
        auto w = startOn(sim);
        w->findChild<QAction*>(QStringLiteral("actionOtherFunctions"))->trigger();
        return w;
    }
    void click(Form1& w, int item) {
        QTest::mouseClick(Child<ClickableLabel>(w, QStringLiteral("Label2_%1").arg(item)),
                          Qt::LeftButton);
    }
    // Selects the address option and types the address. The recorded output is then cleared, so
    // whatever the target panel showed is left out of later checks.
    void targetAddress(Form1& w, const QString& address) {
        w.showTargetPanel();
        QTest::mouseClick(Child<QRadioButton>(w, "Option2_1"), Qt::LeftButton);
        Child<QLineEdit>(w, "Text1")->setText(address);
        op_.clear();
    }
    // setCurrentIndex alone does not emit activated, since Qt emits it only for user choices.
    // Emitting it by hand runs the handler an operator's pick would run.
    static void choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The text of Form2's viewer, where both read-back reports are shown.
    static QString reportText(Form1& w) { return w.form2Window()->viewerText_->toPlainText(); }
};

TEST_F(OtherFunctionsWindowTest, ItemsSendSwitchesCaptionsAndRestartWithTheNotice) {
    // Each of the three clicks gives one "操作完成" notice held for 1000 ms and one frame, in click
    // order. The simulator's state then shows the switch code 10, captions off and a single
    // restart.
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    auto w = openPanelOn(sim);
    click(*w, 18);  // ⒚ 开滚动及其间歇功能: code 10, as ⒓
    click(*w, 2);   // ⒏ 关闭字幕
    click(*w, 4);   // ⒑ 设备重启
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(op_.texts(Kind::Notice), QStringList(3, QStringLiteral("操作完成")));
    for (const auto& notice : shownOf(Kind::Notice)) {
        EXPECT_EQ(notice.pauseMs, 1000);
    }
    EXPECT_EQ(busFrames(sim),
              (QStringList{QStringLiteral("5A5BFF13000A00"), QStringLiteral("5A5BFF190000"),
                           QStringLiteral("5A5BFF150500")}));
    const QJsonObject d = device(sim);
    EXPECT_EQ(d.value(QStringLiteral("function_switch")).toInt(), 10);
    EXPECT_FALSE(d.value(QStringLiteral("captions_on")).toBool());
    EXPECT_EQ(d.value(QStringLiteral("restarts")).toInt(), 1);
    // Label19 names the last item clicked.
    EXPECT_EQ(Child<QLabel>(*w, "Label19")->text(), QStringLiteral(" 最后一次操作 →  设备重启"));
}

TEST_F(OtherFunctionsWindowTest, DisplayItemAndVideoSourceChoicesWithTheirGuards) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("3")});
    auto w = openPanelOn(sim);
    targetAddress(*w, QStringLiteral("3"));
    auto* items = Child<QComboBox>(*w, "Combo20");
    auto* sources = Child<QComboBox>(*w, "Combo30");

    // Clicking item 11 drops the list's popup at the item's height, to its right, while the list
    // widget itself stays hidden.
    click(*w, 11);  // ⒍: the list drops down beside the item, the list itself hidden
    EXPECT_TRUE(items->view()->isVisible());
    EXPECT_FALSE(items->isVisible());
    const QPoint item = Child<ClickableLabel>(*w, "Label2_11")->mapTo(w->innerArea(), QPoint(0, 0));
    EXPECT_GT(items->x(), item.x());
    EXPECT_EQ(items->y(), item.y());
    items->hidePopup();
    // Of the item choices, only 16 leads to a frame. Entries 8 and 17 are cancel entries and send
    // nothing. Of the source choices, 3 sends and 8, the exit entry, sends nothing. That gives two
    // frames and two notices.
    choose(items, 16);  // 全部打开（不保存）
    choose(items, 8);   // 取消退出
    choose(items, 17);  // 取消退出

    w->findChild<QAction*>(QStringLiteral("actionVideoSource"))->trigger();
    EXPECT_TRUE(sources->view()->isVisible());
    sources->hidePopup();
    choose(sources, 3);
    choose(sources, 8);  // 退出

    // The dialog window is up: a choice only selects.
    w->showHelpWindow(QStringLiteral("other_readme.txt"), QStringLiteral("其他功能"));
    // These choices are made while the dialog window is open, so they add no frame and no notice.
    choose(items, 0);
    choose(sources, 1);
    w->form2Window()->close();

    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(op_.texts(Kind::Notice), QStringList(2, QStringLiteral("操作完成")));
    EXPECT_EQ(busFrames(sim),
              (QStringList{QStringLiteral("5A5B0313000700"), QStringLiteral("5A5B03140300")}));
    EXPECT_EQ(device(sim).value(QStringLiteral("video_source")).toInt(), 3);
}

TEST_F(OtherFunctionsWindowTest, ChoicesWithoutAPortSendAndShowNothing) {
    auto w = startWithoutPort();
    op_.clear();
    // Without a port, a choice shows nothing at all: no notice and no error box.
    choose(Child<QComboBox>(*w, "Combo20"), 7);
    choose(Child<QComboBox>(*w, "Combo30"), 2);
    EXPECT_TRUE(op_.shown.empty());
}

TEST_F(OtherFunctionsWindowTest, ReadBacksShowTheirReportsAndFailures) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    // zimu-cli first sends the static caption "AB" to address 7, using the same data directory, so
    // device 7 holds a caption to read back. Its three frames come first on the bus.
    const auto sent = zimu::test::RunCli(
        {QStringLiteral("--device"), sim.devicePath(), QStringLiteral("--data-dir"), dir_.path(),
         QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--target"),
         QStringLiteral("7"), QStringLiteral("static"), QStringLiteral("AB")});
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    auto w = openPanelOn(sim);
    targetAddress(*w, QStringLiteral("7"));

    click(*w, 6);  // ⒊ 指定地址静止字幕
    ASSERT_TRUE(w->form2Visible());
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral("获得指定地址的静止字幕信息"));
    // The caption's "AB" comes back as the full-width "ＡＢ".
    EXPECT_EQ(reportText(*w),
              QStringLiteral("(地址码 7 的设备)  字幕为48x48点阵,信息内容是：\n\nＡＢ"));
    EXPECT_TRUE(w->isEnabled());

    click(*w, 8);  // ⒎ 指定地址当前字幕信息
    ASSERT_TRUE(w->form2Visible());
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral("字幕信息"));
    EXPECT_TRUE(reportText(*w).startsWith(QStringLiteral(
        "          以下是地址码为 7 的字幕信息\n\n滚动字体尺寸：大号\n滚动信息：\n")));
    EXPECT_TRUE(
        reportText(*w).endsWith(QStringLiteral("静止信息背景效果： ⒎绿透明背景C\n"
                                               "静止信息亮度：最亮\n")));
    // The caption-info report is long, so the window grows taller than 9000 twips converted to
    // pixels.
    EXPECT_GT(w->form2Window()->height(), w->twips().px(9000));
    EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在读取...")});
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();

    // Nobody at 3: the report window goes, the first message; the static read-back
    // reports the failure as its text.
    Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("3"));
    click(*w, 8);
    EXPECT_FALSE(w->form2Visible());
    EXPECT_EQ(op_.messages(),
              QStringList{QStringLiteral("指定的设备不存在或没连接，请检查指定地址码是否有误或通信"
                                         "异常，请重试！1")});
    click(*w, 6);
    ASSERT_TRUE(w->form2Visible());
    EXPECT_EQ(reportText(*w), QStringLiteral("(地址码 3 的设备)  通信错误！"));

    // 255 is refused before anything is sent.
    op_.clear();
    // Address 255 is refused with a message before any frame is built.
    Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("255"));
    click(*w, 8);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral(
                                  "这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！")});
    // After zimu-cli's static caption (its header, its text and the delivery query).
    const QStringList frames = busFrames(sim);
    // Three frames from zimu-cli plus the four read-backs in click order: two to address 7, then
    // two to address 3. The refused 255 request adds none.
    ASSERT_EQ(frames.size(), 7);
    EXPECT_EQ(frames.mid(3),
              (QStringList{QStringLiteral("5A5B07905509"), QStringLiteral("5A5B0784FE"),
                           QStringLiteral("5A5B0384FE"), QStringLiteral("5A5B03905509")}));
}

// On a failed caption-info read, the report window and the busy notice are taken away before the
// error box appears.
TEST_F(OtherFunctionsWindowTest, CaptionInfoFailureTakesTheReportWindowAwayBeforeItsBox) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    auto w = openPanelOn(sim);
    targetAddress(*w, QStringLiteral("7"));
    click(*w, 8);  // the report of device 7 is up
    ASSERT_TRUE(w->form2Visible());
    op_.clear();

    // Nobody at 3: the window and the notice go first, then the box comes.
    Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("3"));
    bool reportUpWhileBoxShown = true;
    // Records at the moment the box is up whether the report window is still visible.
    op_.whileMessageShown = [&](const auto&) { reportUpWhileBoxShown = w->form2Visible(); };
    click(*w, 8);
    op_.whileMessageShown = nullptr;
    EXPECT_FALSE(reportUpWhileBoxShown);
    std::vector<Kind> kinds;
    for (const auto& s : op_.shown) {
        kinds.push_back(s.kind);
    }
    // The recorded order is exactly busy notice, its hiding, then the box, with nothing else
    // shown.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BusyNotice, Kind::HideNotice, Kind::Message}));
    EXPECT_FALSE(w->form2Visible());
}

TEST_F(OtherFunctionsWindowTest, PointerOverAnItemPaintsItRedAndTheBackgroundClearsIt) {
    auto w = startWithoutPort();
    w->findChild<QAction*>(QStringLiteral("actionOtherFunctions"))->trigger();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* panel = Child<OtherFunctionsPanel>(*w, "Frame1");
    const QColor red(255, 0, 0);
    auto caption = [&](int item) {
        QLabel* label = Child<QLabel>(*w, QStringLiteral("Label2_%1").arg(item));
        return label->palette().color(label->foregroundRole());
    };
    const QColor normal = caption(3);
    ASSERT_NE(normal, red);
    // What the widget under a moving pointer gets (tracking on, no button held).
    auto pointTo = [&](QWidget* over, QPoint at) {
        // A synthetic move with no button held, sent straight to the widget, as mouse tracking
        // delivers it. No real cursor is involved.
        QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(over, &move);
    };
    auto* item3 = Child<QLabel>(*w, "Label2_3");
    auto* item17 = Child<QLabel>(*w, "Label2_17");

    pointTo(item3, item3->rect().center());
    EXPECT_EQ(caption(3), red);
    EXPECT_EQ(panel->highlightedItem(), std::optional<int>(3));

    // The next item takes the highlight; the previous one is painted back.
    pointTo(item17, item17->rect().center());
    EXPECT_EQ(caption(17), red);
    EXPECT_EQ(caption(3), normal);
    EXPECT_EQ(panel->highlightedItem(), std::optional<int>(17));

    // The panel's background (below the groups) clears it.
    pointTo(panel, QPoint(panel->width() / 2, panel->height() - 3));
    EXPECT_EQ(caption(17), normal);
    EXPECT_EQ(panel->highlightedItem(), std::nullopt);
}

TEST_F(OtherFunctionsWindowTest, EmptyQueueSendsNothingAndShowsNoNotice) {
    SimProcess sim;
    auto w = openPanelOn(sim);
    w->showTargetPanel();
    // Option2_2 selects the address queue. The queue has never been edited, so it is empty.
    QTest::mouseClick(Child<QRadioButton>(*w, "Option2_2"), Qt::LeftButton);
    op_.clear();
    click(*w, 0);  // ⒒ 取消间歇滚动
    click(*w, 3);  // ⒐ 恢复字幕
    // Each click is refused with the same message. No notice is shown and no frame is sent.
    EXPECT_EQ(op_.messages(),
              QStringList(2, QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或"
                                            "没有选择对象地址！")));
    EXPECT_TRUE(op_.texts(Kind::Notice).isEmpty());
    // Label19 still takes the name of the last item clicked, even though nothing was sent.
    EXPECT_EQ(Child<QLabel>(*w, "Label19")->text(), QStringLiteral(" 最后一次操作 →  恢复字幕"));
    EXPECT_EQ(busFrames(sim), QStringList());
}

}  // namespace
}  // namespace zimu::app::test
