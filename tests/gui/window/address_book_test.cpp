// The address book panel and the target panel: what the operator is told, what
// the list shows, what the files hold; the scan against zimu-sim.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <QTest>
#include <QTimer>
#include "app/form2.h"

#include "app/address_list_view.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

// Adds two helpers to the window fixture that drive the address list "ListView1" and its two boxes
// the way the operator does, by filling the boxes and clicking.
class AddressBookWindowTest : public WindowTest {
  protected:
    // Each setText runs the box's change check at once, so a refused or cut address is already
    // replaced when Command19 (the add button) is clicked.
    void addRow(Form1& w, const QString& address, const QString& description) {
        Child<QLineEdit>(w, "Text8_0")->setText(address);
        Child<QLineEdit>(w, "Text8_1")->setText(description);
        QTest::mouseClick(Child<QPushButton>(w, "Command19"), Qt::LeftButton);
    }
    // The row's centre is in viewport coordinates, because the clicks and the context-menu event
    // below go to the list's viewport. It only gives a usable point for a row that is laid out and
    // visible.
    QPoint rowCentre(Form1& w, int row) {
        return Child<AddressListView>(w, "ListView1")
            ->visualItemRect(Child<AddressListView>(w, "ListView1")->topLevelItem(row))
            .center();
    }
};

// Started without a port and with no data file written, the list is empty. So the title shows a
// count of 0 in its long form, and the boxes hold their start-up values.
TEST_F(AddressBookWindowTest, ColumnsAndBoxesStartAsTheyShould) {
    auto w = startWithoutPort();
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->headerItem()->text(0),
              QStringLiteral("地址码"));
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->headerItem()->text(1),
              QStringLiteral("设备地址说明"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text8_0")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text8_1")->text(), QStringLiteral("星海歌厅8楼705客房"));
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame13")->title(),
              QStringLiteral("设备地址队列 -- 共有0条设备地址记录"));
}

// The duplicate add must move the selection from row 1 back to row 0, where "12" already stands.
// That shows the existing row is found and selected, rather than the selection simply being kept.
TEST_F(AddressBookWindowTest, AddingTheSameAddressTwiceSelectsTheFirstRow) {
    auto w = startWithoutPort();
    w->show();
    w->showAddressBook();
    ASSERT_TRUE(Child<QGroupBox>(*w, "Frame13")->isVisible());
    addRow(*w, QStringLiteral("12"), QStringLiteral("lobby"));
    addRow(*w, QStringLiteral("7"), QStringLiteral("hall"));
    ASSERT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItemCount(), 2);
    Child<AddressListView>(*w, "ListView1")
        ->setCurrentItem(Child<AddressListView>(*w, "ListView1")->topLevelItem(1));
    // Clearing the recorded messages leaves only those that the duplicate add produces for the
    // check below.
    op_.clear();

    addRow(*w, QStringLiteral("12"), QStringLiteral("again"));

    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("地址码已存在，不能重复！")});
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItemCount(), 2);
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->selectedRow(), 0);
    // After an add, the title uses the short "条记录" form, not the longer form shown at start-up.
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame13")->title(),
              QStringLiteral("设备地址队列 -- 共有2条记录"));

    // "012" is accepted as a third row beside "12", so addresses are told apart by their text, not
    // by their numeric value.
    addRow(*w, QStringLiteral("012"), QStringLiteral("text differs"));
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItemCount(), 3);
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItem(2)->text(0),
              QStringLiteral("012"));
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItem(2)->text(1),
              QStringLiteral("text differs"));
}

TEST_F(AddressBookWindowTest, ModifyReplacesTheSelectedRowAndLongAddressesAreCut) {
    auto w = startWithoutPort();
    // "1234" never reaches "添加": the box refuses it on the change (above 255),
    // so the cut to three characters shows with a leading zero.
    addRow(*w, QStringLiteral("0123"), QStringLiteral("cut"));
    // The four characters are cut to three ("0123" becomes "012"), and the row keeps the leading
    // zero.
    EXPECT_EQ(Child<QLineEdit>(*w, "Text8_0")->text(), QStringLiteral("012"));
    ASSERT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItemCount(), 1);
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItem(0)->text(0),
              QStringLiteral("012"));

    Child<AddressListView>(*w, "ListView1")
        ->setCurrentItem(Child<AddressListView>(*w, "ListView1")->topLevelItem(0));
    // The address stays "012" and only the description changes, so Command22 rewrites the selected
    // row in place instead of adding another.
    Child<QLineEdit>(*w, "Text8_0")->setText(QStringLiteral("012"));
    Child<QLineEdit>(*w, "Text8_1")->setText(QStringLiteral("kept address"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command22"), Qt::LeftButton);
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItem(0)->text(1),
              QStringLiteral("kept address"));
    // After a modify, the title is only the count, without the "设备地址队列 --" prefix.
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame13")->title(), QStringLiteral("共有1条记录"));
    QFile data(dir_.path() + QStringLiteral("/data.txt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // The file holds each row as two CRLF-ended lines: the address, then the description.
    EXPECT_EQ(data.readAll(), QByteArray("012\r\nkept address\r\n"));

    op_.clear();
    // "255" passes the box's own limit of 255 (see the box test below), but the add refuses
    // anything above 254.
    addRow(*w, QStringLiteral("255"), QStringLiteral("x"));
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("地址码不能大于254")});
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItemCount(), 1);
}

// The scan button Command28 belongs to the book panel, and Option2_1 and Text1 belong to the
// target window that actionTargets opens.
TEST_F(AddressBookWindowTest, MenuShowsTheBookAndTheTargetPanel) {
    auto w = startWithoutPort();
    w->show();
    EXPECT_FALSE(Child<QGroupBox>(*w, "Frame13")->isVisible());
    w->findChild<QAction*>(QStringLiteral("actionAddressBook"))->trigger();
    EXPECT_TRUE(Child<QGroupBox>(*w, "Frame13")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(*w, "Command28")->isVisible());
    w->findChild<QAction*>(QStringLiteral("actionTargets"))->trigger();
    ASSERT_NE(w->targetDialog(), nullptr);
    EXPECT_TRUE(Child<QRadioButton>(*w, "Option2_1")->isVisible());
    EXPECT_TRUE(Child<QLineEdit>(*w, "Text1")->isVisible());
}

TEST_F(AddressBookWindowTest, HelpButtonOpensItsTopic) {
    auto w = startWithoutPort();
    w->show();
    w->showAddressBook();
    QTest::mouseClick(Child<QPushButton>(*w, "Command23"), Qt::LeftButton);
    ASSERT_TRUE(w->form2Visible());
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral("使用帮助---编辑设备地址"));
}

// The data file gives three rows, so that row 1 sits between an unchecked row above and one below.
TEST_F(AddressBookWindowTest, ClickCopiesTheRowAndCheckBoxWritesTheMarks) {
    writeFile(QStringLiteral("data.txt"), "7\r\nlobby\r\n200\r\nroom 1\r\n9\r\nroof\r\n");
    auto w = startWithoutPort();
    w->show();
    w->showAddressBook();
    ASSERT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItemCount(), 3);

    QTest::mouseClick(Child<AddressListView>(*w, "ListView1")->viewport(), Qt::LeftButton, {},
                      rowCentre(*w, 1));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text8_0")->text(), QStringLiteral("200"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text8_1")->text(), QStringLiteral("room 1"));

    // The check box sits at the start of the first column.
    const QRect r = Child<AddressListView>(*w, "ListView1")
                        ->visualItemRect(Child<AddressListView>(*w, "ListView1")->topLevelItem(1));
    // The x position aims inside the indicator at the row's left. With a 13-pixel indicator it is
    // r.left() + 6 + 4, that is 10 pixels in.
    const int boxX = r.left() + w->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 4;
    QTest::mouseClick(Child<AddressListView>(*w, "ListView1")->viewport(), Qt::LeftButton, {},
                      QPoint(boxX, r.center().y()));
    EXPECT_EQ(Child<AddressListView>(*w, "ListView1")->topLevelItem(1)->checkState(0), Qt::Checked);
    // The marks file holds one character per row in list order: three rows with only row 1 checked
    // give "010".
    EXPECT_EQ(savefile(QStringLiteral("Lv1Checked.TXT")), QByteArray("010"));
    // The queue holds the checked rows' addresses as bytes: row 1 is address 200, which is 0xC8.
    EXPECT_EQ(w->targets().queue, QByteArray::fromHex("C8"));
}

// The right button opens the row's menu; its "删除" asks, and deletes on Yes.
TEST_F(AddressBookWindowTest, RowMenuDeleteAsksAndDeletesOnYes) {
    writeFile(QStringLiteral("data.txt"), "7\r\nlobby\r\n200\r\nroom 1\r\n");
    auto w = startWithoutPort();
    w->show();
    w->showAddressBook();
    auto* list = Child<AddressListView>(*w, "ListView1");
    // Rows loaded from the file give the long title form with their count.
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame13")->title(),
              QStringLiteral("设备地址队列 -- 共有2条设备地址记录"));

    // The row's menu, as the window system asks for it over a row.
    const auto openMenuAt = [&](int row) -> QMenu* {
        // The event is sent straight to the viewport, as the window system would send it. A real
        // right-click is not used, because that no longer opens anything (see below).
        const QPoint at = rowCentre(*w, row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("addressRowMenu"));
        // A menu that exists but is hidden counts as not opened, so a stale menu from an earlier
        // call is not mistaken for a new one.
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    };
    // A right-button release alone asks nothing now.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rowCentre(*w, 0));
    // No question is asked, because the menu opens only on the context-menu event.
    EXPECT_TRUE(shownOf(Kind::Question).empty());

    QMenu* menu = openMenuAt(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("删除"));
    // The row under the pointer is the one the menu acts on.
    EXPECT_EQ(list->selectedRow(), 1);
    // The recorded operator answers No, so the first delete, on row 1 ("200"), must leave both
    // rows.
    op_.answers = {false};
    menu->actions().first()->trigger();
    // trigger() does not close the popup, so it is closed here. That way the visibility check in
    // the next openMenuAt means the menu really opened again.
    menu->close();
    EXPECT_EQ(list->topLevelItemCount(), 2);

    menu = openMenuAt(0);
    ASSERT_NE(menu, nullptr);
    op_.answers = {true};
    menu->actions().first()->trigger();
    menu->close();
    const auto questions = shownOf(Kind::Question);
    ASSERT_EQ(questions.size(), 2u);
    // The questions come in the order they were asked, each naming the address of the row under
    // the pointer at the time.
    EXPECT_EQ(questions[0].text, QStringLiteral("真的要删除地址为 200 的记录吗？"));
    EXPECT_EQ(questions[1].text, QStringLiteral("真的要删除地址为 7 的记录吗？"));
    EXPECT_EQ(questions[1].defaultButton, Operator::DefaultButton::No);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("200"));
    QFile data(dir_.path() + QStringLiteral("/data.txt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // After the delete on Yes, the file is rewritten with only the remaining row.
    EXPECT_EQ(data.readAll(), QByteArray("200\r\nroom 1\r\n"));
    // The count follows the delete.
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame13")->title(),
              QStringLiteral("设备地址队列 -- 共有1条记录"));
}

// The help names what is there: the menu of the right button, no "删除" button.
TEST_F(AddressBookWindowTest, HelpSaysHowToDeleteARow) {
    auto w = startWithoutPort();
    w->show();
    w->showAddressBook();
    QTest::mouseClick(Child<QPushButton>(*w, "Command23"), Qt::LeftButton);
    ASSERT_TRUE(w->form2Visible());
    const QString help = w->form2Window()->viewerText_->toPlainText();
    EXPECT_TRUE(help.contains(QStringLiteral("鼠标右键"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("菜单中的“删除”"))) << help.toStdString();
    EXPECT_FALSE(help.contains(QStringLiteral("点击“删除”"))) << help.toStdString();
    // This looks through every push button of the window, including the hidden panels, for one
    // labelled "删除".
    for (const QPushButton* button : w->findChildren<QPushButton*>()) {
        EXPECT_NE(button->text(), QStringLiteral("删除")) << "the help would name it";
    }
}

TEST_F(AddressBookWindowTest, AddressBoxOfTheBookIsCheckedOnEveryChange) {
    auto w = startWithoutPort();
    op_.clear();
    // The clicks append to the start-up "0", giving "000", which is value 0 and raises no message.
    QTest::keyClicks(Child<QLineEdit>(*w, "Text8_0"), QStringLiteral("00"));  // "000": accepted
    Child<QLineEdit>(*w, "Text8_0")->setText(QStringLiteral("300"));
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("地址码不能大于255")});
    // A refused value is replaced by "0", not by the text the box held before.
    EXPECT_EQ(Child<QLineEdit>(*w, "Text8_0")->text(), QStringLiteral("0"));
}

TEST_F(AddressBookWindowTest, QueueOptionIsStoredAndShowsTheVerifyOption) {
    auto w = startWithoutPort();
    w->show();
    w->showTargetPanel();
    ASSERT_NE(w->targetDialog(), nullptr);
    EXPECT_TRUE(w->targetDialog()->isVisible());
    // The queue option Option2_0 is chosen at first, and the verify box Check1 stays hidden until
    // the queue option Option2_2 is chosen.
    EXPECT_TRUE(Child<QRadioButton>(*w, "Option2_0")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*w, "Check1")->isVisible());

    QTest::mouseClick(Child<QRadioButton>(*w, "Option2_2"), Qt::LeftButton);

    // The choice is saved as its index the moment it is clicked.
    EXPECT_EQ(savefile(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("2"));
    EXPECT_TRUE(Child<QCheckBox>(*w, "Check1")->isVisible());
    EXPECT_TRUE(Child<QCheckBox>(*w, "Check1")->isChecked());
    EXPECT_EQ(w->targetChoice(), 2);

    op_.clear();
    // The target window's address box Text1 has the same 255 limit as the book's box.
    Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("300"));
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("地址码不能大于255")});
    EXPECT_EQ(Child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("0"));
}

TEST_F(AddressBookWindowTest, ScanReportsConnectedDevicesAndBringsBroadcastBack) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("2")});
    writeFile(QStringLiteral("data.txt"), "1\r\na\r\n2\r\nb\r\n3\r\nc\r\n");
    // Each of the three rows is marked, so all three addresses, 1, 2 and 3, go into the scan.
    writeSavefile(QStringLiteral("Lv1Checked.TXT"), "111");
    auto w = startOn(sim);
    w->show();
    ASSERT_EQ(w->targetChoice(), 0);

    QTest::mouseClick(Child<QPushButton>(*w, "Command28"), Qt::LeftButton);

    const QStringList reports = op_.texts(Kind::Report);
    ASSERT_EQ(reports.size(), 1);
    // The report is only matched at its start, which holds the counts and the two address lists.
    // Each address appears as "[n]、".
    EXPECT_TRUE(reports[0].startsWith(
        QStringLiteral("您共选择了3个设备\r\n已连接设备：1个\r\n未连接设备：2个\r\n\r\n"
                       "已连接设备地址码包括：[2]、\r\n\r\n未连接设备地址码包括：[1]、[3]、\r\n")))
        << reports[0].toStdString();
    // The choice was already 0 before the click. The saved "0" shows the scan writes the broadcast
    // choice back after using the queue.
    EXPECT_EQ(w->targetChoice(), 0);
    EXPECT_TRUE(Child<QRadioButton>(*w, "Option2_0")->isChecked());
    EXPECT_EQ(savefile(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("0"));
}

// The scan runs off the window's thread: meanwhile the window keeps running its
// events and shows the progress, a second click starts nothing, and a close
// waits for the scan to end, then saves as usual.
TEST_F(AddressBookWindowTest, WindowStaysAliveDuringTheScanAndClosesAfterIt) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("9")});
    // Nobody answers 1, 2 and 3: 301 ms of silence each.
    writeFile(QStringLiteral("data.txt"), "1\r\na\r\n2\r\nb\r\n3\r\nc\r\n");
    writeSavefile(QStringLiteral("Lv1Checked.TXT"), "111");
    auto w = startOn(sim);
    w->show();
    // The file is absent now, so its presence at the end can only come from the close.
    ASSERT_FALSE(savefile(QStringLiteral("end_fs_mode.txt")).has_value());

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // At one tick per 10 ms, a scan of about 900 ms gives up to about 90 ticks if events keep
    // running. The check below asks for more than 40.
    ticker.start(10);
    auto* scan = Child<QPushButton>(*w, "Command28");
    bool runningMidway = false;
    int progressMidway = -1;
    // This runs from the event loop during the first click's scan. It records the state there,
    // then tries a second scan and a close.
    QTimer::singleShot(500, [&] {
        runningMidway = w->deviceWorkRunning();
        const auto* bar = w->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        // -1 stands for a progress bar that is missing or hidden, which fails the check that the
        // progress is at least 1.
        progressMidway = bar != nullptr && bar->isVisible() ? bar->value() : -1;
        QTest::mouseClick(scan, Qt::LeftButton);  // swallowed
        w->close();                               // waits for the scan
    });

    // The checks below rely on this click returning only after the scan ends, with the window's
    // events, the timers included, running meanwhile.
    QTest::mouseClick(scan, Qt::LeftButton);
    ticker.stop();

    EXPECT_TRUE(runningMidway);
    EXPECT_GE(progressMidway, 1);
    EXPECT_GT(ticks, 40) << "the window's events ran during the scan";
    EXPECT_EQ(op_.texts(Kind::Report).size(), 1) << "the second click started nothing";
    // The close requested during the scan has not taken effect yet when the click returns. It
    // finishes within the next two seconds.
    EXPECT_TRUE(w->isVisible()) << "the close waited for the scan";
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 2000);
    EXPECT_TRUE(savefile(QStringLiteral("end_fs_mode.txt")).has_value());
    // Once the window has closed, the serial link to the simulator is shut.
    EXPECT_FALSE(w->link().isOpen());
}

}  // namespace
}  // namespace zimu::app::test
