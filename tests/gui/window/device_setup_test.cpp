// Device setup from the window against zimu-sim: what the operator is told,
// what the window shows afterwards, what the devices became.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "app/clickable_label.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/top_row_panel.h"
#include "line_marker.h"
#include "link/serial_link.h"
#include "sim_files.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimEntriesBeforeMarker;
using zimu::test::SimProcess;

// Tests read only the first device the simulator lists.
QJsonObject FirstDevice(const SimProcess& sim) {
    return zimu::test::SimDevices(sim).at(0).toObject();
}

// The simulator writes its state after each frame; give it a moment.
int WaitForDeviceValue(const SimProcess& sim, const QString& key, int expected) {
    // A missing key reads as -1 through toInt(-1), which never equals the expected address or
    // rate, so polling goes on until the key appears with the expected value. The caller then
    // compares the returned value itself.
    return zimu::test::WaitForSim([&] { return FirstDevice(sim).value(key).toInt(-1); },
                                  [expected](int value) { return value == expected; });
}

using SetupWindowTest = WindowTest;

// A device at address 10, version 0x12. Reading its parameters gives one plain message with no
// title or icon, copies the address into Text1 and refreshes the port/baud label.
TEST_F(SetupWindowTest, ReadDeviceParamsShowsTheResultAndFillsAddressAndLabel) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("10,version=0x12")});
    auto w = startOn(sim);

    QTest::mouseClick(Child<QPushButton>(*w, "Command15"), Qt::LeftButton);

    // Exactly one message, so no busy notice or error was recorded as a message.
    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("成功读出! 版本号V12、波特率115200BPS、地址码10 (十进制)"));
    EXPECT_EQ(messages[0].title, QString());
    EXPECT_EQ(messages[0].icon, Operator::Icon::None);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("10"));
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("串 口：COM1  波特率：115200BPS"));
}

// Uses the plain fixture with no port. The same button then gives a single error-icon message
// instead of reading anything.
TEST_F(WindowTest, ReadDeviceParamsWithoutAPortSaysSo) {
    auto w = startWithoutPort();
    QTest::mouseClick(Child<QPushButton>(*w, "Command15"), Qt::LeftButton);
    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("还没选择串口！"));
    EXPECT_EQ(messages[0].title, QString());
    EXPECT_EQ(messages[0].icon, Operator::Icon::Error);
}

// Panel item 7 first asks whether only one device is connected. Answering no stops it before the
// busy notice, and a second run after op_.clear() reads the parameters and updates the "last
// operation" label.
TEST_F(SetupWindowTest, PanelItemReadsParamsAfterTheOneDeviceQuestion) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("4,version=0x21")});
    auto w = startOn(sim);
    // op_.answers supplies the reply to the question that follows.
    op_.answers = {false};
    Child<OtherFunctionsPanel>(*w, "Frame1")->runItem(7);
    ASSERT_EQ(shownOf(Kind::Question).size(), 1u);
    EXPECT_EQ(shownOf(Kind::Question)[0].text,
              QStringLiteral("这个操作将读出设备的波特率、地址码，不能有多台设备连接\r\n\r\n"
                             "                         确认只有单台设备连接吗？"));
    // No busy notice, so refusing stopped the read before any communication.
    EXPECT_TRUE(shownOf(Kind::BusyNotice).empty());

    op_.clear();
    // Runs the same item again with the recorder cleared.
    Child<OtherFunctionsPanel>(*w, "Frame1")->runItem(7);
    EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在读出…")});
    EXPECT_EQ(
        op_.messages(),
        QStringList{QStringLiteral("成功读出! 版本号V21、波特率115200BPS、地址码4 (十进制)")});
    EXPECT_EQ(Child<QLabel>(*w, "Label19")->text(),
              QStringLiteral(" 最后一次操作 →  读出设备参数"));
}

// The factory reset asks first and says when it is done (several_devices_test.cpp).
TEST_F(SetupWindowTest, RestartAcknowledgedSaysNothing) {
    // An acknowledged restart shows nothing at all, and the device counts exactly one restart.
    SimProcess sim;
    auto w = startOn(sim);
    QTest::mouseClick(Child<QPushButton>(*w, "Command26"), Qt::LeftButton);
    EXPECT_TRUE(op_.shown.empty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(FirstDevice(sim).value(QStringLiteral("restarts")).toInt(), 1);
}

// A wrong byte at once: the silent device's time-out is the restart's own test.
TEST_F(SetupWindowTest, RestartAnsweredWithAWrongByteIsACommunicationError) {
    // The device answers with 0x55 instead of its proper reply, and that becomes the single
    // "通信错误！" message with no title.
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,wrong-reply=0x55")});
    auto w = startOn(sim);
    QTest::mouseClick(Child<QPushButton>(*w, "Command26"), Qt::LeftButton);
    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("通信错误！"));
    EXPECT_EQ(messages[0].title, QString());
}

// Command13 drops down Combo2's list, and choosing row 3 changes the device, the link, the label
// and BTL.TXT. Afterwards the combo is disabled.
TEST_F(SetupWindowTest, BaudListChangesDeviceLinkLabelAndStoredRate) {
    SimProcess sim;
    auto w = startOn(sim);

    QTest::mouseClick(Child<QPushButton>(*w, "Command13"), Qt::LeftButton);
    QAbstractItemView* view = Child<QComboBox>(*w, "Combo2")->view();
    // The list is waited for, up to 2000 ms, instead of being checked the moment the click
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    EXPECT_FALSE(Child<QComboBox>(*w, "Combo2")->isVisible());  // only its entries drop down
    // Row 3 is picked with a real click at the centre of its rectangle in the list's viewport, so
    // the selection goes through the view as a user's would.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(3, 0)).center());

    EXPECT_EQ(op_.texts(Kind::Notice), QStringList{QStringLiteral("操作完成")});
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(), QStringLiteral("串 口：COM1  波特率：9600BPS"));
    EXPECT_EQ(w->link().lineSettings(), QStringLiteral("9600,N,8,1"));
    // BTL.TXT keeps the list index, not the rate: "3" for 9600 here, and "7" for 115200 in the
    // next test.
    EXPECT_EQ(savefile(QStringLiteral("BTL.TXT")), QByteArray("3"));
    EXPECT_FALSE(Child<QComboBox>(*w, "Combo2")->isEnabled());
    // The device's new rate is polled, because the simulator writes its state after the frame.
    EXPECT_EQ(WaitForDeviceValue(sim, QStringLiteral("baud"), 9600), 9600);
}

// While a dialog is open a baud choice sends nothing, and the label goes on
// showing the rate the link uses.
TEST_F(SetupWindowTest, BaudChoiceWhileADialogIsOpenSendsNothing) {
    // With the write-address dialog open, index 4 is chosen and applied directly. Nothing is
    // shown, the label and link stay at 115200, and BTL.TXT keeps "7".
    SimProcess sim;
    auto w = startOn(sim);
    w->openWriteAddressDialog();
    Child<QComboBox>(*w, "Combo2")->setCurrentIndex(4);
    Child<TopRowPanel>(*w, "topRowPanel")->applyChosenBaudRate();
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("串 口：COM1  波特率：115200BPS"));
    EXPECT_TRUE(op_.shown.empty());
    EXPECT_EQ(savefile(QStringLiteral("BTL.TXT")), QByteArray("7"));
    EXPECT_EQ(w->link().lineSettings(), QStringLiteral("115200,N,8,1"));
}

// Panel item 5 asks twice. The answers yes then no mean both questions are seen, but the baud list
// never opens. Both questions use the question icon, have No as the default and have no title.
TEST_F(SetupWindowTest, PanelBaudItemAsksTwiceWithNoAsDefault) {
    SimProcess sim;
    auto w = startOn(sim);
    op_.answers = {true, false};
    Child<OtherFunctionsPanel>(*w, "Frame1")->runItem(5);
    const auto questions = shownOf(Kind::Question);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[0].text.startsWith(
        QStringLiteral("警告：修改波特率操作只能在有线通信的情况下进行")));
    EXPECT_TRUE(questions[0].text.endsWith(QStringLiteral("\r\n\r\n您确定要修改吗？")));
    EXPECT_EQ(questions[1].text, QStringLiteral("最后一次确定，真的要修改吗？"));
    for (const auto& q : questions) {
        EXPECT_EQ(q.icon, Operator::Icon::Question);
        EXPECT_EQ(q.defaultButton, Operator::DefaultButton::No);
        EXPECT_EQ(q.title, QString());
    }
    EXPECT_FALSE(Child<QComboBox>(*w, "Combo2")->view()->isVisible());
}

// The address box validates every edit. Each case starts from a valid "7" with the recorder
// cleared, so only that edit's message counts. Rejected input resets the box to "0".
TEST_F(WindowTest, WriteAddressBoxChecksEveryChange) {
    auto w = startWithoutPort();
    FindControl<QAction>(w.get(), QStringLiteral("actionWriteAddress"))->trigger();
    Form2* dialog = w->form2Window();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // In address mode only the prompt, the box and the write button are shown; the welcome label
    // and the viewer stay hidden.
    EXPECT_TRUE(dialog->addressPrompt_->isVisible());
    EXPECT_EQ(dialog->addressPrompt_->text(), QStringLiteral("输入十进制0-254地址码："));
    EXPECT_EQ(dialog->writeAddressButton_->text(), QStringLiteral("写入地址"));
    EXPECT_TRUE(dialog->writeAddressButton_->isDefault());
    EXPECT_FALSE(dialog->welcomeLabel_->isVisible());
    EXPECT_FALSE(dialog->viewerText_->isVisible());

    // An empty message means the input is accepted and no message is expected.
    struct Case {
        QString typed;
        QString message;  // empty: accepted
        QString after;
    };
    // Numbers above 254 give the range message, while "-3", letters and empty input give the
    // decimal-number message. Both limits, 0 and 254, are accepted unchanged.
    const std::vector<Case> cases = {
        {QStringLiteral("254"), QString(), QStringLiteral("254")},
        {QStringLiteral("255"), QStringLiteral("数值不能大于254"), QStringLiteral("0")},
        {QStringLiteral("1000"), QStringLiteral("数值不能大于254"), QStringLiteral("0")},
        {QStringLiteral("abc"), QStringLiteral("数值必须为0-254的十进制数"), QStringLiteral("0")},
        {QStringLiteral("-3"), QStringLiteral("数值必须为0-254的十进制数"), QStringLiteral("0")},
        {QString(), QStringLiteral("数值必须为0-254的十进制数"), QStringLiteral("0")},
        {QStringLiteral("0"), QString(), QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Setting "7" first makes the next setText a real change even when the previous case left
        // "0".
        dialog->addressBox_->setText(QStringLiteral("7"));
        op_.clear();
        dialog->addressBox_->setText(c.typed);
        const auto messages = shownOf(Kind::Message);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
            // These errors carry the title "错误", unlike the window's other messages, which have no
            // title.
            EXPECT_EQ(messages[0].title, QStringLiteral("错误"));
            EXPECT_EQ(messages[0].icon, Operator::Icon::Error);
        }
        EXPECT_EQ(dialog->addressBox_->text(), c.after);
    }
}

// A device at 3. Return in the address box writes 37 after the single-device question: Text1
// follows, the dialog goes away and the device reports 37.
TEST_F(SetupWindowTest, WriteAddressDialogWritesTheAddressAndCloses) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("3")});
    auto w = startOn(sim);
    w->openWriteAddressDialog();
    Form2* dialog = w->form2Window();
    ASSERT_NE(dialog, nullptr);
    dialog->addressBox_->setText(QStringLiteral("37"));
    // Return triggers the write through the default button checked in the previous test.
    QTest::keyClick(dialog->addressBox_, Qt::Key_Return);

    const auto questions = shownOf(Kind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, QStringLiteral("向设备写入地址码"));
    EXPECT_EQ(
        questions[0].text,
        QStringLiteral("向设备写入地址码时不能有多台设备连接\r\n\r\n确认只有单台设备连接吗？"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("37"));
    // The dialog may be destroyed or only hidden; either way passes.
    EXPECT_TRUE(w->form2Window() == nullptr || !w->form2Window()->isVisible());
    EXPECT_EQ(WaitForDeviceValue(sim, QStringLiteral("address"), 37), 37);
}

// Answering no to the single-device question still closes the dialog, but Text1 stays "0", no
// entry reaches the simulator log and the device keeps address 3.
TEST_F(SetupWindowTest, WriteAddressRefusedKeepsTheAddressBoxAndClosesTheDialog) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("3")});
    auto w = startOn(sim);
    w->openWriteAddressDialog();
    op_.answers = {false};
    w->form2Window()->addressBox_->setText(QStringLiteral("37"));
    QTest::mouseClick(w->form2Window()->writeAddressButton_, Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->form2Window() == nullptr || !w->form2Window()->isVisible());
    EXPECT_EQ(SimEntriesBeforeMarker(sim), QStringList());
    EXPECT_EQ(FirstDevice(sim).value(QStringLiteral("address")).toInt(), 3);
}

// The factory-options dialog refuses to confirm with no option chosen and stays open. Choosing the
// baud option enables the list, whose label follows the selection. A refused confirmation also
// keeps the dialog open, and cancel closes it.
TEST_F(WindowTest, FactoryOptionsDialogNeedsAChoiceAndFollowsTheBaudList) {
    auto w = startWithoutPort();
    FindControl<QAction>(w.get(), QStringLiteral("actionFactoryOptions"))->trigger();
    Form2* dialog = w->form2Window();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->factoryOptionsFrame_->isVisible());
    EXPECT_EQ(dialog->factoryOptionsFrame_->title(), QStringLiteral("请选择恢复出厂选项"));
    // The list starts on 4800 and stays disabled until the baud option is checked.
    EXPECT_EQ(dialog->baudList_->currentText(), QStringLiteral("4800"));
    EXPECT_FALSE(dialog->baudList_->isEnabled());
    EXPECT_EQ(dialog->baudLabel_->text(), QStringLiteral(" 4800BPS"));

    QTest::mouseClick(dialog->confirmButton_, Qt::LeftButton);
    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("还没有选择项，至少得选择一项！"));
    EXPECT_EQ(messages[0].icon, Operator::Icon::Error);
    EXPECT_EQ(messages[0].title, QString());
    EXPECT_TRUE(dialog->isVisible());

    dialog->changeBaudOption_->click();
    EXPECT_TRUE(dialog->baudList_->isEnabled());
    dialog->baudList_->setCurrentIndex(4);
    // Index 4 shows 19200.
    EXPECT_EQ(dialog->baudLabel_->text(), QStringLiteral(" 19200BPS"));

    op_.clear();
    op_.answers = {false};
    QTest::mouseClick(dialog->confirmButton_, Qt::LeftButton);
    // The confirmation asks once with No as the default, and answering no leaves the dialog open.
    ASSERT_EQ(shownOf(Kind::Question).size(), 1u);
    EXPECT_EQ(shownOf(Kind::Question)[0].defaultButton, Operator::DefaultButton::No);
    EXPECT_TRUE(dialog->isVisible());

    QTest::mouseClick(dialog->cancelButton_, Qt::LeftButton);
    EXPECT_TRUE(w->form2Window() == nullptr || !w->form2Window()->isVisible());
    // The main window is enabled after cancel.
    EXPECT_TRUE(w->isEnabled());
}

// Panel item 9 opens the same dialog. Deleting the boot captions alone shows a busy notice, closes
// the dialog, leaves the baud label at 115200 and puts the reset frame on the bus.
TEST_F(SetupWindowTest, FactoryOptionsDeleteOnlySendsTheResetAndCloses) {
    SimProcess sim;
    auto w = startOn(sim);
    Child<OtherFunctionsPanel>(*w, "Frame1")->runItem(9);
    Form2* dialog = w->form2Window();
    ASSERT_NE(dialog, nullptr);
    dialog->deleteBootCaptionsOption_->click();
    QTest::mouseClick(dialog->confirmButton_, Qt::LeftButton);

    EXPECT_TRUE(op_.texts(Kind::BusyNotice).contains(QStringLiteral("正在删除…")));
    EXPECT_TRUE(w->form2Window() == nullptr || !w->form2Window()->isVisible());
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("串 口：COM1  波特率：115200BPS"));
    // Scans every log line on each poll, matching the hex regardless of letter case.
    const auto heardReset = [&] {
        for (const QString& line : sim.logLines()) {
            if (line.contains(QStringLiteral("5A5BFF150600"), Qt::CaseInsensitive)) {
                return true;
            }
        }
        return false;
    };
    // Polls because the frame may be logged only after the click has returned.
    const bool sawReset = zimu::test::WaitForSim(heardReset, [](bool heard) { return heard; });
    // On failure the whole simulator log is printed.
    EXPECT_TRUE(sawReset) << sim.logLines().join(u'\n').toStdString();
}

}  // namespace
}  // namespace zimu::app::test
