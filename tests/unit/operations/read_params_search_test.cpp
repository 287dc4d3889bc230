// The rate search of "读出设备参数" on a virtual clock, against a device that answers
// each question a set time after it: an answer that comes after its question gave
// up never passes for the next question's, and behind a raw tcp:// server (whose
// own setting is the line's rate) no rate is claimed or stored.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "link/serial_link.h"
#include "operations/device_setup.h"
#include "recording_operator.h"
#include "recording_port.h"
#include "settings/program_folder.h"
#include "virtual_clock.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::RecordingPort;
using test::VirtualClock;

const QByteArray kAddressQuery = QByteArray::fromHex("5A5BFF120000");
const QByteArray kVersionQuery = QByteArray::fromHex("5A5BFF100102");

// Address 10, version 0x12, each answer delayMs after its question, at any rate
// (as a device behind a server that keeps its own rate answers).
class SlowDevicePort : public RecordingPort {
  public:
    SlowDevicePort(VirtualClock& clock, int delayMs)
        : RecordingPort(clock), deviceClock_(clock), delayMs_(delayMs) {}
    SerialError write(const QByteArray& bytes) override {
        const SerialError result = RecordingPort::write(bytes);
        const int atMs = static_cast<int>(deviceClock_.ms()) + delayMs_;
        if (bytes == kAddressQuery) {
            answerAt(atMs, QByteArray::fromHex("0A"));
        } else if (bytes == kVersionQuery) {
            answerAt(atMs, QByteArray::fromHex("12"));
        }
        return result;
    }
    int questions() const {
        return static_cast<int>(std::count_if(writes.begin(), writes.end(), [](const Write& w) {
            return w.bytes == kAddressQuery || w.bytes == kVersionQuery;
        }));
    }

  private:
    VirtualClock& deviceClock_;
    int delayMs_ = 0;
};

class ReadParamsSearch : public ::testing::Test {
  protected:
    SlowDevicePort& makeLink(int delayMs, const QString& portText) {
        auto owned = std::make_unique<SlowDevicePort>(clock_, delayMs);
        SlowDevicePort& port = *owned;
        link_ = std::make_unique<SerialLink>(std::move(owned), op_, clock_);
        link_->setDevicePath(portText);
        link_->setBaudRate(115200);
        return port;
    }
    QString savedBaud() const {
        QFile file(dir_.path() + QStringLiteral("/savefiles/BTL.TXT"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QStringLiteral("<missing>");
        }
        return QString::fromLatin1(file.readAll());
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    VirtualClock clock_;
    RecordingOperator op_;
    std::unique_ptr<SerialLink> link_;
};

TEST_F(ReadParamsSearch, LateAnswersNeverPassForTheNextQuestion) {
    struct Case {
        int delayMs;
        bool found;
        const char* text;
        const char* savedBaud;
    };
    const Case cases[] = {
        {300, true, "成功读出! 版本号V12、波特率115200BPS、地址码10 (十进制)", "7"},
        // Every answer 100 ms after its question gave up: each is dropped before the
        // next question (not read as "版本号V0A、波特率57600BPS").
        {1100, false, "通信错误，请检查通信端口及连接线等是否正确，或设备有故障", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs);
        QFile::remove(dir_.path() + QStringLiteral("/savefiles/BTL.TXT"));
        clock_ = VirtualClock();
        makeLink(c.delayMs, QStringLiteral("/dev/scripted"));
        const DeviceParams params = ReadDeviceParams(*link_, op_, folder_);
        EXPECT_EQ(params.found, c.found);
        EXPECT_EQ(params.text.toStdString(), std::string(c.text));
        EXPECT_EQ(savedBaud(), QString::fromLatin1(c.savedBaud));
        EXPECT_FALSE(link_->isOpen());
    }
}

TEST_F(ReadParamsSearch, BehindARawTcpServerTheDeviceIsAskedOnceAndNoRateIsClaimed) {
    const QString address = QStringLiteral("tcp://192.0.2.10:4001");
    struct Case {
        int delayMs;
        bool found;
        QString text;
        int questions;
    };
    const Case cases[] = {
        {300, true,
         QStringLiteral("成功读出! 版本号V12、地址码10 (十进制)\r\n\r\n网络串口tcp://192.0.2.10:"
                        "4001的波特率由服务器设定，无法从设备的应答测出，未保存波特率。"),
         2},
        {1100, false,
         QStringLiteral(
             "通信错误，请检查通信端口及连接线等是否正确，或设备有故障\r\n\r\n网络串口tcp:"
             "//192.0.2.10:4001的波特率由服务器设定，请确认它与设备的波特率一致。"),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs);
        clock_ = VirtualClock();
        link_.reset();
        const SlowDevicePort& port = makeLink(c.delayMs, address);
        link_->setBaudRate(19200);
        const DeviceParams params = ReadDeviceParams(*link_, op_, folder_);
        EXPECT_EQ(params.found, c.found);
        EXPECT_EQ(params.text.toStdString(), c.text.toStdString());
        EXPECT_EQ(params.baudIndex, -1);
        EXPECT_EQ(port.questions(), c.questions);
        // One open at the link's own rate, no rate change, nothing stored.
        EXPECT_EQ(port.openedRates, std::vector<int>{19200});
        EXPECT_TRUE(port.rateChanges.empty());
        EXPECT_EQ(link_->lineSettings(), QStringLiteral("19200,N,8,1"));
        EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
        EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(" | ").toStdString();
    }
}

}  // namespace
}  // namespace zimu
