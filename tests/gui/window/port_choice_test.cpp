// Port choice: the drop-down at "选择串口", the probe, "COM.TXT" and the two
// port errors with their side effects.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "line_marker.h"
#include "link/serial_link.h"
#include "pty_pair.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::BytesBeforeMarker;
using zimu::test::PtyPair;
using zimu::test::SimProcess;

// Clicks "选择串口" and then the entry at index in the list that drops down.
void ChooseThroughDropDown(Form1& w, int index) {
    // The click opens the drop-down of "Combo1"; its popup view is shown asynchronously, so the
    // rectangle of an entry is only asked for once the view is visible.
    QTest::mouseClick(Child<QPushButton>(w, "Command11_0"), Qt::LeftButton);
    QAbstractItemView* view = Child<QComboBox>(w, "Combo1")->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    // visualRect gives an invalid rectangle for a row the model lacks, so the check below stops
    // the test instead of clicking at the origin.
    const QRect entry = view->visualRect(view->model()->index(index, 0));
    ASSERT_TRUE(entry.isValid());
    // Clicking the entry's centre in the viewport picks it the way an operator does, so the combo
    // box's own activation path runs rather than a direct setCurrentIndex.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
}

// Another process that opens the device and holds the lock serial programs use.
class PortHolder {
  public:
    // One byte goes back through the pipe, 1 or 0, so the constructor returns only after the child
    // has either locked the device or failed.
    explicit PortHolder(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        const QByteArray device = path.toLocal8Bit();
        // If fork fails, pid_ stays negative, the parent still closes the write end and read sees
        // end of file, so held_ stays false and the destructor signals nothing.
        pid_ = ::fork();
        if (pid_ == 0) {
            // O_NOCTTY keeps the pty from becoming the child's controlling terminal, and LOCK_NB
            // makes flock fail at once instead of waiting if the device is already locked.
            const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY);
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            // The child never leaves this loop, so it never runs the rest of the test binary; it
            // keeps the descriptor and the lock until SIGKILL from the destructor.
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char ok = 0;
        // The write end is closed first so that a child that dies before writing gives end of file
        // here (read returns 0) instead of blocking forever.
        held_ = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    // waitpid reaps the killed child, so no zombie is left and the descriptor and lock are
    // released before the next test.
    ~PortHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool held() const { return held_; }

  private:
    // Stays -1 until a fork succeeds, so the destructor kills only a real child.
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST_F(WindowTest, ChoosingAMissingPortReportsItAndFallsBackToNoPort) {
    mapPorts({QStringLiteral("COM4=/nonexistent/ttyZIMU4")});
    auto w = startWithoutPort();
    // Emptied after start-up so that only what the choice itself shows is counted below.
    op_.clear();

    // Entry indices match COM numbers, with 0 being "关闭", so 4 is the COM4 mapped above.
    ChooseThroughDropDown(*w, 4);

    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("该串口不存在！（/nonexistent/ttyZIMU4）"));
    EXPECT_EQ(messages[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(messages[0].icon, Operator::Icon::Error);
    // A missing device resets the choice fully: list index 0, "0" stored in COM.TXT and the label
    // reading closed.
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("0"));
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("  串 口：关闭  波特率：115200BPS"));
}

TEST_F(WindowTest, ChoosingAPortHeldByAnotherProgramLeavesTheStoredPort) {
    PtyPair mine;
    PtyPair taken;
    mapPorts(
        {QStringLiteral("COM2=") + mine.slavePath(), QStringLiteral("COM5=") + taken.slavePath()});
    // Stored port 2 makes start-up open COM2, the pty this test owns.
    writeSavefile(QStringLiteral("COM.TXT"), "2");
    auto w = startWindow();
    // Start-up must be silent so that the one message counted later comes from the COM5 choice.
    ASSERT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    PortHolder holder(taken.slavePath());
    ASSERT_TRUE(holder.held());

    ChooseThroughDropDown(*w, 5);

    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("串口COM5已被其它程序占用（") + taken.slavePath() +
                                    QStringLiteral("）"));
    EXPECT_EQ(messages[0].title, QStringLiteral("警告！"));
    // Unlike a missing device, a busy one leaves COM.TXT at "2" while the list still shows entry
    // 5.
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("2"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->currentIndex(), 5);
}

// zimu --device PATH: the port list shows the path as its chosen entry, the link
// uses it, and "COM.TXT" keeps the operator's own choice.
TEST_F(WindowTest, DevicePathIsTheChosenEntryOfThePortList) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("0")});
    ASSERT_TRUE(sim.started());
    writeSavefile(QStringLiteral("COM.TXT"), "2");
    Form1 w(folder(), &op_);
    // Set before startUp, so the path takes the place of the port stored in COM.TXT.
    w.useDevicePath(sim.devicePath());
    ASSERT_TRUE(w.startUp());
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    auto* ports = Child<QComboBox>(w, "Combo1");
    EXPECT_EQ(ports->currentText(), sim.devicePath());
    EXPECT_EQ(w.link().devicePath(), sim.devicePath());
    EXPECT_EQ(Child<QLabel>(w, "Label25")->text(),
              QStringLiteral("串 口：") + sim.devicePath() + QStringLiteral("  波特率：115200BPS"));
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("2"));
    w.close();
}

TEST_F(WindowTest, MissingDevicePathIsNamedAndLeavesTheStoredPort) {
    writeSavefile(QStringLiteral("COM.TXT"), "2");
    Form1 w(folder(), &op_);
    w.useDevicePath(QStringLiteral("/nonexistent/ttyZIMU9"));
    ASSERT_TRUE(w.startUp());
    EXPECT_EQ(op_.messages(),
              QStringList{QStringLiteral("该串口不存在！（/nonexistent/ttyZIMU9）")});
    EXPECT_EQ(Child<QComboBox>(w, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("2"));
    w.close();
}

TEST_F(WindowTest, ChoosingAWorkingPortStoresItAndUpdatesTheLabel) {
    PtyPair pty;
    mapPorts({QStringLiteral("COM3=") + pty.slavePath()});
    auto w = startWithoutPort();

    ChooseThroughDropDown(*w, 3);

    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("3"));
    EXPECT_EQ(w->link().portNumber(), 3);
    // Choosing stores the number and sets the label but does not open the port.
    EXPECT_FALSE(w->link().isOpen());
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("  串 口：COM3  波特率：115200BPS"));
    // The click on an entry also closes the popup.
    EXPECT_FALSE(Child<QComboBox>(*w, "Combo1")->isVisible());
}

// "关闭" stops sending: no operation reaches the port chosen before.
TEST_F(WindowTest, ChoosingNoPortStoresZeroAndStopsSending) {
    PtyPair pty;
    mapPorts({QStringLiteral("COM1=") + pty.slavePath()});
    auto w = startWindow();
    // Guards the precondition: start-up stored COM1, so the later "0" is the choice's doing.
    ASSERT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("1"));

    ChooseThroughDropDown(*w, 0);

    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("0"));
    EXPECT_EQ(w->link().portNumber(), 0);
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("  串 口：关闭  波特率：115200BPS"));
    op_.clear();
    // "Command26" would send an operation; with no port it shows the notice, and the pty receives
    // no bytes before the marker.
    QTest::mouseClick(Child<QPushButton>(*w, "Command26"), Qt::LeftButton);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("串口关闭，先选择串口")});
    EXPECT_EQ(BytesBeforeMarker(pty), QByteArray());
}

// The label shows the rate the link will use: after a device was found at 9600
// on COM2, choosing COM1 keeps the link, and so the label, at 9600.
TEST_F(WindowTest, PortLabelFollowsTheLinksRate) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("10,baud=9600")});
    ASSERT_TRUE(sim.started());
    PtyPair other;
    mapPorts(
        {QStringLiteral("COM1=") + other.slavePath(), QStringLiteral("COM2=") + sim.devicePath()});
    writeSavefile(QStringLiteral("COM.TXT"), "2");
    auto w = startWindow();
    // This label, set at start-up, has no leading spaces, unlike those written after a choice from
    // the list.
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("串 口：COM2  波特率：115200BPS"));

    // "Command15" makes the link find the simulated device, which answers at 9600, as the
    // assertion below requires.
    QTest::mouseClick(Child<QPushButton>(*w, "Command15"), Qt::LeftButton);
    ASSERT_EQ(w->link().baudRate(), 9600);
    ChooseThroughDropDown(*w, 1);
    EXPECT_EQ(w->link().portNumber(), 1);
    EXPECT_EQ(w->link().baudRate(), 9600);
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("  串 口：COM1  波特率：9600BPS"));
}

TEST_F(WindowTest, PortEntriesShowTheirMappedDeviceAsTooltip) {
    mapPorts({QStringLiteral("COM3=/dev/ttyUSB0")});
    auto w = startWithoutPort();
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->itemText(3), QStringLiteral("COM3"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->itemData(3, Qt::ToolTipRole).toString(),
              QStringLiteral("/dev/ttyUSB0"));
    // An unmapped entry falls back to ttyS with its COM number minus one: COM18 at index 18 gives
    // /dev/ttyS17.
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->itemData(18, Qt::ToolTipRole).toString(),
              QStringLiteral("/dev/ttyS17"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->toolTip(), QStringLiteral("选择或关闭串口"));

    // A map edited while the program runs is read again when the list opens.
    mapPorts({QStringLiteral("COM3=/dev/ttyACM1")});
    // Opening the list rereads the port map; hidePopup closes it without choosing anything.
    QTest::mouseClick(Child<QPushButton>(*w, "Command11_0"), Qt::LeftButton);
    Child<QComboBox>(*w, "Combo1")->hidePopup();
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->itemData(3, Qt::ToolTipRole).toString(),
              QStringLiteral("/dev/ttyACM1"));
}

}  // namespace
}  // namespace zimu::app::test
