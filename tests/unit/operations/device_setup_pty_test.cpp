// The setup operations on a real pseudo-terminal, with the test playing the
// device on the far end: the bytes each writes, what it tells the operator, what
// it stores, and how it stops when the port cannot be opened.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "operations/device_setup.h"
#include "pty_pair.h"
#include "recording_operator.h"
#include "scripted_pty_device.h"
#include "settings/program_folder.h"

namespace {

using zimu::Operator;
using zimu::test::BytesBeforeMarker;
using zimu::test::OneExchange;
using zimu::test::PtyPair;
using zimu::test::RecordingOperator;
using zimu::test::ScriptedPtyDevice;
using Kind = RecordingOperator::Shown::Kind;

// Fixture that points a real serial link at the slave end of a pseudo-terminal, with settings
// stored under a temporary folder. The member order matters: dir_ must be built before folder_,
// which is made from its path, and op_ and pty_ before link_, which the constructor body aims at
// the slave path.
class DeviceSetupOnPty : public ::testing::Test {
  protected:
    // Every test starts at 115200 bit/s, so a test can tell whether an operation switched the rate
    // or left it alone.
    DeviceSetupOnPty() : folder_(dir_.path()), link_(zimu::MakePosixSerialPort(), op_) {
        link_.setDevicePath(pty_.slavePath());
        link_.setBaudRate(115200);
    }
    // Reads what the baud-rate operations stored; "<missing>" stands for a file that was never
    // written, which is different from a stored empty text.
    QString savedBaud() const {
        QFile file(dir_.path() + QStringLiteral("/savefiles/BTL.TXT"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QStringLiteral("<missing>");
        }
        return QString::fromLatin1(file.readAll());
    }
    // A path inside the temporary folder that never exists, so opening the link fails with
    // NoSuchPort instead of reaching the pseudo-terminal.
    void useMissingPort() { link_.setDevicePath(dir_.path() + QStringLiteral("/no-such-tty")); }

    QTemporaryDir dir_;
    zimu::ProgramFolder folder_;
    PtyPair pty_;
    RecordingOperator op_;
    zimu::SerialLink link_;
};

// Both operations send a fixed frame and take the single byte 0x88 as the acknowledgement; success
// shows no message and leaves the port closed.
TEST_F(DeviceSetupOnPty, RestartAndFactoryResetSendTheirFrameAndAcceptTheAck) {
    struct Case {
        const char* name;
        zimu::OperationResult (*run)(zimu::SerialLink&, Operator&);
        QByteArray frame;
    };
    const Case cases[] = {
        {"restart", zimu::RestartDevice, QByteArray::fromHex("5A5BFFE5")},
        {"factory reset", zimu::FactoryReset, QByteArray::fromHex("5A5BFF150600")},
    };
    for (const Case& c : cases) {
        // The recorder is shared across cases, so it is cleared first; otherwise messages from the
        // previous case would count against this one.
        op_.clear();
        // The scripted device reads exactly the frame's length and then answers 0x88, so a longer
        // or shorter frame shows up as a mismatch in received().
        ScriptedPtyDevice device(
            pty_, OneExchange(static_cast<int>(c.frame.size()), QByteArray::fromHex("88")));
        EXPECT_EQ(c.run(link_, op_).outcome, zimu::Outcome::Done) << c.name;
        EXPECT_EQ(device.received(), c.frame) << c.name;
        EXPECT_TRUE(op_.messages().isEmpty()) << c.name;
        EXPECT_FALSE(link_.isOpen()) << c.name;
    }
}

// A wrong byte gives WrongAnswer, while silence or extra bytes give NoAnswer, but all three show
// the same single "通信错误！" message with an empty title.
TEST_F(DeviceSetupOnPty, WrongOrMissingAckIsCommunicationError) {
    struct Case {
        const char* name;
        zimu::OperationResult (*run)(zimu::SerialLink&, Operator&);
        int frameLength;
        QByteArray answer;
        zimu::Outcome outcome;
    };
    using zimu::Outcome;
    const Case cases[] = {
        {"restart, wrong byte", zimu::RestartDevice, 4, QByteArray::fromHex("55"),
         Outcome::WrongAnswer},
        {"restart, silent", zimu::RestartDevice, 4, QByteArray(), Outcome::NoAnswer},
        {"factory reset, wrong byte", zimu::FactoryReset, 6, QByteArray::fromHex("00"),
         Outcome::WrongAnswer},
        // Two bytes where one is awaited are no acknowledgement either.
        {"factory reset, two bytes", zimu::FactoryReset, 6, QByteArray::fromHex("8888"),
         Outcome::NoAnswer},
    };
    for (const Case& c : cases) {
        op_.clear();
        ScriptedPtyDevice device(pty_, OneExchange(c.frameLength, c.answer));
        EXPECT_EQ(c.run(link_, op_).outcome, c.outcome) << c.name;
        // The device's bytes are collected but not checked here; these cases test only the outcome
        // and the message.
        device.received();
        ASSERT_EQ(op_.shown.size(), 1u) << c.name;
        EXPECT_EQ(op_.shown[0].kind, Kind::Message);
        EXPECT_EQ(op_.shown[0].text, QStringLiteral("通信错误！")) << c.name;
        EXPECT_EQ(op_.shown[0].title, QString()) << c.name;
        EXPECT_FALSE(link_.isOpen()) << c.name;
    }
}

// A port that cannot be opened is reported once; nothing is written and no
// communication error follows it.
TEST_F(DeviceSetupOnPty, PortThatDoesNotOpenStopsTheOperation) {
    // Both operations are run on the missing port, so the test checks that each one reports once
    // and that neither waits for a reply.
    useMissingPort();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(zimu::RestartDevice(link_, op_).outcome, zimu::Outcome::PortFailed);
    const zimu::OperationResult reset = zimu::FactoryReset(link_, op_);
    EXPECT_EQ(reset.outcome, zimu::Outcome::PortFailed);
    EXPECT_EQ(reset.linkError, zimu::SerialError::NoSuchPort);
    // A reply wait of 1000 ms would push the two calls past this bound, so staying under 900 ms
    // shows that neither operation waited after the failed open.
    EXPECT_LT(timer.elapsed(), 900);  // no 1000 ms wait for a reply
    const QStringList shown = op_.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("该串口不存在！"));
    EXPECT_EQ(op_.shown[0].title, QStringLiteral("警告！"));
    EXPECT_FALSE(shown.contains(QStringLiteral("通信错误！")));
}

// Index 3 goes out as the last frame byte, 0x03, and is stored as the text "3"; the link then
// moves to 9600 bit/s and shows a notice that stays for 1000 ms.
TEST_F(DeviceSetupOnPty, ChangeBaudRateTellsTheDevicesStoresAndSwitches) {
    ScriptedPtyDevice device(pty_, OneExchange(6, QByteArray()));
    EXPECT_EQ(zimu::ChangeBaudRate(link_, op_, folder_, 3).outcome, zimu::Outcome::Done);
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5BFF179903"));
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Notice);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("操作完成"));
    EXPECT_EQ(op_.shown[0].pauseMs, 1000);
    EXPECT_EQ(savedBaud(), QStringLiteral("3"));
    EXPECT_EQ(link_.baudRate(), 9600);
    EXPECT_EQ(link_.lineSettings(), QStringLiteral("9600,N,8,1"));
    EXPECT_FALSE(link_.isOpen());
}

// When storing fails, the frame has already gone out, so the result is WriteFailed with a message
// naming the file and the new rate, and no completion notice is shown.
TEST_F(DeviceSetupOnPty, ChangeBaudRateThatCannotBeStoredIsAFailureNamingTheFile) {
    // A folder where BTL.TXT should be: the file cannot be replaced, even by root.
    ASSERT_TRUE(QDir().mkpath(dir_.path() + QStringLiteral("/savefiles/BTL.TXT")));
    ScriptedPtyDevice device(pty_, OneExchange(6, QByteArray()));
    const zimu::OperationResult result = zimu::ChangeBaudRate(link_, op_, folder_, 3);
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5BFF179903"));
    EXPECT_EQ(result.outcome, zimu::Outcome::PortFailed);
    EXPECT_EQ(result.linkError, zimu::SerialError::WriteFailed);
    const QString expected = QStringLiteral("无法保存文件：") + dir_.path() +
                             QStringLiteral("/savefiles/BTL.TXT\r\n\r\n设备已改用新的波特率 9600");
    EXPECT_EQ(op_.messages(), QStringList{expected});
    EXPECT_TRUE(op_.texts(Kind::Notice).isEmpty());
    // The devices now listen at 9600, so this session does too.
    EXPECT_EQ(link_.baudRate(), 9600);
}

// Opening fails before anything is sent, so the file stays unwritten and the rate stays at 115200.
TEST_F(DeviceSetupOnPty, ChangeBaudRateOnAMissingPortChangesNothing) {
    useMissingPort();
    const zimu::OperationResult result = zimu::ChangeBaudRate(link_, op_, folder_, 3);
    EXPECT_EQ(result.outcome, zimu::Outcome::PortFailed);
    EXPECT_EQ(result.linkError, zimu::SerialError::NoSuchPort);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("该串口不存在！")});
    EXPECT_TRUE(op_.texts(Kind::Notice).isEmpty());
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
    EXPECT_EQ(link_.baudRate(), 115200);
}

// Index 8 is outside the table: the result is Refused with no bytes on the line, nothing shown and
// nothing stored.
TEST_F(DeviceSetupOnPty, ChangeBaudRateIgnoresAnIndexOutsideTheTable) {
    EXPECT_EQ(zimu::ChangeBaudRate(link_, op_, folder_, 8).outcome, zimu::Outcome::Refused);
    EXPECT_TRUE(BytesBeforeMarker(pty_).isEmpty());
    EXPECT_TRUE(op_.shown.empty());
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
    EXPECT_EQ(link_.baudRate(), 115200);
}

// With no device path and port number 0 there is no port at all, so the operation is refused with
// an error before any open is tried.
TEST_F(DeviceSetupOnPty, ReadDeviceParamsWithoutAPortSaysSo) {
    link_.setDevicePath(QString());
    link_.setPortNumber(0);
    const zimu::DeviceParams params = zimu::ReadDeviceParams(link_, op_, folder_);
    EXPECT_FALSE(params.found);
    EXPECT_EQ(params.text, QString());
    EXPECT_EQ(params.status.outcome, zimu::Outcome::Refused);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("还没选择串口！"));
    EXPECT_EQ(op_.shown[0].title, QString());
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Error);
}

// The rate is set to 4800 first, so the line settings check shows that a failed open leaves the
// configured rate in place.
TEST_F(DeviceSetupOnPty, ReadDeviceParamsOnAMissingPortReportsOnceAndKeepsTheRate) {
    useMissingPort();
    link_.setBaudRate(4800);
    const zimu::DeviceParams params = zimu::ReadDeviceParams(link_, op_, folder_);
    EXPECT_FALSE(params.found);
    EXPECT_EQ(params.text, QString());
    EXPECT_EQ(params.status.outcome, zimu::Outcome::PortFailed);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("该串口不存在！")});
    EXPECT_EQ(link_.lineSettings(), QStringLiteral("4800,N,8,1"));
}

// The first call answers no to the confirmation question, so nothing is written; the second call
// reaches the device, and the address 10 appears as the frame's last byte, 0x0A.
TEST_F(DeviceSetupOnPty, WriteDeviceAddressAsksFirst) {
    op_.answers = {false};
    EXPECT_EQ(zimu::WriteDeviceAddress(link_, op_, 10).outcome, zimu::Outcome::Declined);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Question);
    EXPECT_EQ(op_.shown[0].title, QStringLiteral("向设备写入地址码"));
    EXPECT_EQ(
        op_.shown[0].text,
        QStringLiteral("向设备写入地址码时不能有多台设备连接\r\n\r\n确认只有单台设备连接吗？"));
    EXPECT_TRUE(BytesBeforeMarker(pty_).isEmpty());

    op_.clear();
    ScriptedPtyDevice device(pty_, OneExchange(6, QByteArray()));
    EXPECT_EQ(zimu::WriteDeviceAddress(link_, op_, 10).outcome, zimu::Outcome::Done);
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5BFF11000A"));
    EXPECT_FALSE(link_.isOpen());
}

// All three addresses are refused silently before any question is asked; 255 is refused along with
// the values outside a byte.
TEST_F(DeviceSetupOnPty, WriteDeviceAddressRefusesAnAddressNoByteCanCarry) {
    for (const int address : {-1, 255, 300}) {
        EXPECT_EQ(zimu::WriteDeviceAddress(link_, op_, address).outcome, zimu::Outcome::Refused)
            << address;
    }
    EXPECT_TRUE(op_.shown.empty());
    EXPECT_TRUE(BytesBeforeMarker(pty_).isEmpty());
}

// An empty choice is refused with an error; with a choice made, declining the baud-rate warning,
// whose default button is No, sends nothing and stores nothing.
TEST_F(DeviceSetupOnPty, FactoryOptionsNeedAChoiceAndAYes) {
    EXPECT_EQ(zimu::ApplyFactoryOptions(link_, op_, folder_, {}).outcome, zimu::Outcome::Refused);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("还没有选择项，至少得选择一项！"));
    EXPECT_EQ(op_.shown[0].title, QString());
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Error);

    op_.clear();
    op_.answers = {false};
    zimu::FactoryOptions options;
    options.deleteBootCaptions = true;
    options.baudIndex = 4;
    EXPECT_EQ(zimu::ApplyFactoryOptions(link_, op_, folder_, options).outcome,
              zimu::Outcome::Declined);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Question);
    EXPECT_EQ(op_.shown[0].text,
              QStringLiteral(
                  "警告：在这里修改波特率是针对字幕机的，如果通信使用无线数传模块或者  \r\n\r\n"
                  "以太网串口服务器，就不能在这里选择修改字幕机波特率。否则可能导致通  \r\n\r\n"
                  "信失效，并无法再使用这个功能修复。如果不慎出错，只能对字幕机\r\n\r\n"
                  "逐一修改了！\r\n\r\n"
                  "           确定吗？"));
    EXPECT_EQ(op_.shown[0].title, QString());
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Question);
    EXPECT_EQ(op_.shown[0].defaultButton, Operator::DefaultButton::No);
    EXPECT_TRUE(BytesBeforeMarker(pty_).isEmpty());
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
}

// Deleting alone still takes at least a second before its single frame, which is the same bytes as
// the factory reset. It shows two busy notices in order and hides them once, and leaves the stored
// rate and the link rate untouched.
TEST_F(DeviceSetupOnPty, FactoryOptionsDeleteOnlyWaitsASecondThenSendsOnce) {
    zimu::FactoryOptions options;
    options.deleteBootCaptions = true;
    ScriptedPtyDevice device(pty_, OneExchange(6, QByteArray()));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(zimu::ApplyFactoryOptions(link_, op_, folder_, options).outcome, zimu::Outcome::Done);
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5BFF150600"));
    EXPECT_TRUE(BytesBeforeMarker(pty_).isEmpty());
    EXPECT_EQ(op_.texts(Kind::BusyNotice),
              (QStringList{QStringLiteral("正在修改…"), QStringLiteral("正在删除…")}));
    EXPECT_EQ(op_.texts(Kind::HideNotice).size(), 1);
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
    EXPECT_EQ(link_.baudRate(), 115200);
    EXPECT_FALSE(link_.isOpen());
}

// Even with a baud index chosen, the failed open ends the operation after one message: the notice
// is hidden, nothing is stored, and the line stays at 9600.
TEST_F(DeviceSetupOnPty, FactoryOptionsOnAMissingPortStopAfterOneMessage) {
    useMissingPort();
    link_.setBaudRate(9600);
    zimu::FactoryOptions options;
    options.baudIndex = 4;
    options.deleteBootCaptions = true;
    EXPECT_EQ(zimu::ApplyFactoryOptions(link_, op_, folder_, options).outcome,
              zimu::Outcome::PortFailed);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("该串口不存在！")});
    EXPECT_EQ(op_.texts(Kind::HideNotice).size(), 1);
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
    EXPECT_EQ(link_.lineSettings(), QStringLiteral("9600,N,8,1"));
}

}  // namespace
