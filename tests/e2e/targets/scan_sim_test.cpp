// The device scan against zimu-sim: the report, the frames the devices heard,
// and the target choice put back as it was.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "devices/address_book.h"
#include "devices/scan.h"
#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "protocol/targets.h"
#include "recording_operator.h"
#include "settings/stored_choices.h"
#include "sim_log.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::SimProcess;
using Kind = RecordingOperator::Shown::Kind;

// The troubleshooting hints that end the report; the test with unconnected devices expects them
// right after the two address lists.
const QString kHints = QStringLiteral(
    "如果错误请检查：\r\n"
    "① RS485(RS232)通信连线是否连接好？\r\n"
    "② 通信端口及波特率是否设置正确？\r\n"
    "③ 各无线数传模块是否连接好？\r\n"
    "④ 各无线数传模块参数是否设置正确？\r\n"
    "⑤ 以太网转RS485(RS232)模块是否连接好？\r\n"
    "⑥ 以太网转RS485(RS232)模块参数是否设置正确？\r\n"
    "⑦ 或者重新扫描试试\r\n"
    "⑧ 其它没料到的问题 …，自己无法解决可联系供应商\r\n");

class ScanAgainstSim : public ::testing::Test {
  protected:
    // Initializers run in declaration order: dir_ first, then folder_ on its path, then book_ on
    // folder_, and link_ after op_. Reordering these fields would hand a member one that is not
    // yet built.
    ScanAgainstSim() : folder_(dir_.path()), book_(folder_), link_(MakePosixSerialPort(), op_) {}

    // Rows for addresses, all checked, as the operator would enter them.
    void checkedRows(const QStringList& addresses) {
        for (const QString& address : addresses) {
            // Each name is 房间 plus the address, e.g. 房间2; the row just added is the last one, so
            // size() - 1 is its index for setChecked.
            ASSERT_TRUE(book_.add(address, QStringLiteral("房间") + address, op_).done);
            ASSERT_TRUE(book_.setChecked(book_.size() - 1, true, op_));
        }
        // Drops what adding the rows showed, so each test counts only the scan's own messages and
        // reports.
        op_.clear();
    }
    // The option chosen before the scan, stored as the window stores it.
    void choose(TargetChoice choice) {
        // Writes the enum's integer through the same StoredChoices the program uses; in the raw
        // file, Broadcast, OneAddress and Queue read back as 0, 1 and 2 in these tests.
        ASSERT_TRUE(StoredChoices(folder_).storeTargetChoice(static_cast<int>(choice)));
    }
    QByteArray storedChoice() const {
        QFile file(dir_.path() + QStringLiteral("/savefiles/Gb_Dl_Dz.TXT"));
        // An unreadable file yields "<missing>", so an absent file fails the comparison instead of
        // matching some value.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
    ProgramFolder folder_;
    AddressBook book_;
    RecordingOperator op_;
    SerialLink link_;
};

TEST_F(ScanAgainstSim, QueueOf1To3WithOnlyDevice2AndBroadcastChosenBefore) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("2")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    checkedRows({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    choose(TargetChoice::Broadcast);

    QElapsedTimer timer;
    timer.start();
    // The scan is given the checked rows' addresses, not whatever choice is stored.
    const ScanResult result = ScanDevices(link_, op_, book_.queuedAddresses());
    // Two silent devices wait 301 ms each; 51 ms after every device.
    EXPECT_GE(timer.elapsed(), 2 * 301 + 3 * 51);
    EXPECT_LT(timer.elapsed(), 3000);

    // Connected addresses are listed first, each as [n]、, then the unconnected ones, then kHints;
    // with 3 selected, 1 answering and 2 silent, the counts read 3, 1 and 2.
    const QString report = QStringLiteral(
                               "您共选择了3个设备\r\n"
                               "已连接设备：1个\r\n"
                               "未连接设备：2个\r\n\r\n"
                               "已连接设备地址码包括：[2]、\r\n\r\n"
                               "未连接设备地址码包括：[1]、[3]、\r\n\r\n") +
                           kHints;
    EXPECT_TRUE(result.ran());
    // Any unconnected device makes the outcome NoAnswer, even though the scan ran to the end.
    EXPECT_EQ(result.status.outcome, Outcome::NoAnswer);
    EXPECT_EQ(result.report, report);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Report);
    EXPECT_EQ(op_.shown[0].text, report);

    // The scan always asks the queue and leaves the stored choice alone.
    EXPECT_EQ(storedChoice(), QByteArray("0"));
    EXPECT_FALSE(link_.isOpen());

    // One query per queued address in row order 1, 2, 3, silent devices included.
    const auto frames = test::WaitForSimFrames(sim, 3);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(test::FrameBytes(frames[0]), QStringLiteral("5A5B01160102"));
    EXPECT_EQ(test::FrameBytes(frames[1]), QStringLiteral("5A5B02160102"));
    EXPECT_EQ(test::FrameBytes(frames[2]), QStringLiteral("5A5B03160102"));
}

TEST_F(ScanAgainstSim, WrongAnswerCountsAsNotConnected) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("5,wrong-reply=0x06"),
                    QStringLiteral("--device"), QStringLiteral("6")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    checkedRows({QStringLiteral("5"), QStringLiteral("6")});
    // OneAddress is stored so the end of the test can show that the scan left it as 1.
    choose(TargetChoice::OneAddress);

    const ScanResult result = ScanDevices(link_, op_, book_.queuedAddresses());
    // A reply other than the expected byte counts like silence: of 2 selected, only 6 is connected
    // and 5 goes to the unconnected list.
    EXPECT_EQ(result.tally.selected, 2);
    EXPECT_EQ(result.tally.connected, 1);
    EXPECT_EQ(result.tally.unconnected, 1);
    EXPECT_EQ(result.tally.connectedList, QStringLiteral("[6]、"));
    EXPECT_EQ(result.tally.unconnectedList, QStringLiteral("[5]、"));
    EXPECT_TRUE(result.report.startsWith(QStringLiteral("您共选择了2个设备\r\n")));

    // The device did answer, with the wrong byte.
    const auto frames = test::WaitForSimFrames(sim, 2);
    ASSERT_EQ(frames.size(), 2);
    // The log entry for the first frame holds each answering device's reply, here 06 from device
    // 5, so the device did answer and was still counted as not connected.
    const QJsonObject first = frames[0].value(QStringLiteral("devices")).toArray().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("reply")).toString(), QStringLiteral("06"));

    EXPECT_EQ(storedChoice(), QByteArray("1"));
}

TEST_F(ScanAgainstSim, QueueChosenBeforeStaysChosen) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("4")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    // Entered as 004 yet listed as [4]、, so leading zeros do not reach the report.
    checkedRows({QStringLiteral("004")});
    choose(TargetChoice::Queue);

    const ScanResult result = ScanDevices(link_, op_, book_.queuedAddresses());
    EXPECT_EQ(result.tally.connectedList, QStringLiteral("[4]、"));
    EXPECT_EQ(result.tally.unconnected, 0);
    // With nothing unconnected the outcome is Done rather than NoAnswer.
    EXPECT_EQ(result.status.outcome, Outcome::Done);
    EXPECT_EQ(storedChoice(), QByteArray("2"));
}

TEST_F(ScanAgainstSim, NoCheckedRowShowsTheQueueMessageAndSendsNothing) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("1")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    // The row is added but never checked, so the scan is handed an empty queue.
    ASSERT_TRUE(book_.add(QStringLiteral("1"), QStringLiteral("unchecked"), op_).done);
    choose(TargetChoice::Broadcast);

    const ScanResult result = ScanDevices(link_, op_, book_.queuedAddresses());
    // With an empty queue the scan refuses before sending: no report is shown and the simulator
    // logs nothing.
    EXPECT_FALSE(result.ran());
    EXPECT_EQ(result.status.outcome, Outcome::Refused);
    EXPECT_EQ(op_.messages(),
              QStringList{QStringLiteral(
                  "你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！")});
    EXPECT_TRUE(op_.texts(Kind::Report).isEmpty());
    EXPECT_EQ(storedChoice(), QByteArray("0"));
    EXPECT_EQ(test::SimEntriesBeforeMarker(sim), QStringList());
}

}  // namespace
}  // namespace zimu
