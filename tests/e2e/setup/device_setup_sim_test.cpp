// The device setup operations against zimu-sim through a real SerialLink: what
// the devices heard (the simulator's log), what they became (its state), what the
// operator was told, what was stored.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "link/port_map.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "operations/device_setup.h"
#include "recording_operator.h"
#include "settings/program_folder.h"
#include "sim_files.h"
#include "sim_process.h"

namespace {

using zimu::test::RecordingOperator;
using zimu::test::SimDevices;
using zimu::test::SimProcess;
using zimu::test::WaitForSimFrames;
using Kind = RecordingOperator::Shown::Kind;

class SetupAgainstSim : public ::testing::Test {
  protected:
    SetupAgainstSim() : folder_(dir_.path()), link_(zimu::MakePosixSerialPort(), op_) {}

    // The link reaches the simulator through COM1 of "savefiles/PORTS.TXT", as the window does.
    void useComPortOf(const SimProcess& sim) {
        ASSERT_TRUE(folder_.ensureSavefiles());
        zimu::test::MapSimAsCom1(dir_.path(), sim, false);
        link_.setPortMap(zimu::PortMap::load(folder_));
        link_.setPortNumber(1);
    }
    QString savedBaud() const {
        QFile file(dir_.path() + QStringLiteral("/savefiles/BTL.TXT"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll())
                                              : QStringLiteral("<missing>");
    }
    // One address query at the link's current rate: the answer's hex, or "Err".
    QString askAddress() {
        EXPECT_EQ(link_.OpenPort(), zimu::SerialError::None);
        link_.SendBytes(QByteArray::fromHex("5A5BFF120000"));
        const std::optional<QByteArray> reply = link_.WaitReply(1, 1000);
        link_.ClosePort();
        return reply ? QString::fromLatin1(reply->toHex().toUpper()) : QStringLiteral("Err");
    }

    QTemporaryDir dir_;
    zimu::ProgramFolder folder_;
    RecordingOperator op_;
    zimu::SerialLink link_;
};

TEST_F(SetupAgainstSim, ReadDeviceParamsFindsADeviceAt9600) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("10,baud=9600,version=0x12")});
    ASSERT_TRUE(sim.started());
    useComPortOf(sim);
    link_.setBaudRate(115200);

    QElapsedTimer timer;
    timer.start();
    const zimu::DeviceParams params = zimu::ReadDeviceParams(link_, op_, folder_);
    // 115200, 57600, 38400 and 19200 stay silent for a second each.
    EXPECT_GE(timer.elapsed(), 4000);
    EXPECT_LT(timer.elapsed(), 8000);

    EXPECT_TRUE(params.found);
    EXPECT_EQ(params.text, QStringLiteral("成功读出! 版本号V12、波特率9600BPS、地址码10 (十进制)"));
    EXPECT_EQ(params.address, 10);
    EXPECT_EQ(params.baudIndex, 3);
    EXPECT_EQ(params.versionHex, QStringLiteral("12"));
    EXPECT_EQ(savedBaud(), QStringLiteral("3"));
    EXPECT_EQ(link_.baudRate(), 9600);
    EXPECT_EQ(link_.lineSettings(), QStringLiteral("9600,N,8,1"));
    EXPECT_FALSE(link_.isOpen());
    EXPECT_TRUE(op_.messages().isEmpty());

    // The address query went out once at each rate from the top, then the version query.
    const QList<QJsonObject> frames = WaitForSimFrames(sim, 6);
    ASSERT_EQ(frames.size(), 6);
    const int rates[] = {115200, 57600, 38400, 19200, 9600, 9600};
    const char* bytes[] = {"5A5BFF120000", "5A5BFF120000", "5A5BFF120000",
                           "5A5BFF120000", "5A5BFF120000", "5A5BFF100102"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frames[i].value(QStringLiteral("baud")).toInt(), rates[i]) << i;
        EXPECT_EQ(frames[i].value(QStringLiteral("bytes")).toString(), QLatin1String(bytes[i]))
            << i;
        EXPECT_EQ(frames[i].value(QStringLiteral("result")).toString(),
                  i < 4 ? QStringLiteral("ignored") : QStringLiteral("accepted"))
            << i;
    }
}

// A device that answers the address but not the version does not end the search.
TEST_F(SetupAgainstSim, ReadDeviceParamsGoesOnWhenTheVersionDoesNotCome) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("3,baud=115200,ignore=0x10"),
                    QStringLiteral("--device"), QStringLiteral("20,baud=57600,version=0x21")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    link_.setBaudRate(115200);

    const zimu::DeviceParams params = zimu::ReadDeviceParams(link_, op_, folder_);
    EXPECT_TRUE(params.found);
    EXPECT_EQ(params.text,
              QStringLiteral("成功读出! 版本号V21、波特率57600BPS、地址码20 (十进制)"));
    EXPECT_EQ(savedBaud(), QStringLiteral("6"));
    EXPECT_EQ(link_.baudRate(), 57600);

    const QList<QJsonObject> frames = WaitForSimFrames(sim, 4);
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].value(QStringLiteral("bytes")).toString(), QStringLiteral("5A5BFF120000"));
    EXPECT_EQ(frames[1].value(QStringLiteral("bytes")).toString(), QStringLiteral("5A5BFF100102"));
    EXPECT_EQ(frames[1].value(QStringLiteral("baud")).toInt(), 115200);
    EXPECT_EQ(frames[2].value(QStringLiteral("baud")).toInt(), 57600);
    EXPECT_EQ(frames[3].value(QStringLiteral("baud")).toInt(), 57600);
}

TEST_F(SetupAgainstSim, ReadDeviceParamsWithNobodyAnsweringRestoresTheRate) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,silent")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    link_.setBaudRate(4800);

    const zimu::DeviceParams params = zimu::ReadDeviceParams(link_, op_, folder_);
    EXPECT_FALSE(params.found);
    EXPECT_EQ(params.text,
              QStringLiteral("通信错误，请检查通信端口及连接线等是否正确，或设备有故障"));
    EXPECT_EQ(link_.lineSettings(), QStringLiteral("4800,N,8,1"));
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
    EXPECT_EQ(WaitForSimFrames(sim, 8).size(), 8);  // one address query per rate
}

// The address box takes an answered address even when the version query then fails.
TEST_F(SetupAgainstSim, ReadDeviceParamsKeepsAnAddressAnsweredWithoutAVersion) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("12,ignore=0x10")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());

    const zimu::DeviceParams params = zimu::ReadDeviceParams(link_, op_, folder_);
    EXPECT_FALSE(params.found);
    EXPECT_EQ(params.address, 12);
    EXPECT_EQ(params.text,
              QStringLiteral("通信错误，请检查通信端口及连接线等是否正确，或设备有故障"));
    EXPECT_EQ(savedBaud(), QStringLiteral("<missing>"));
}

TEST_F(SetupAgainstSim, FactoryOptionsSendTheNewRateOnceAtEveryRate) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("1,baud=1200"),
                    QStringLiteral("--device"), QStringLiteral("2,baud=57600")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    link_.setBaudRate(115200);

    zimu::FactoryOptions options;
    options.baudIndex = 4;  // 19200
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(zimu::ApplyFactoryOptions(link_, op_, folder_, options).done());
    EXPECT_GE(timer.elapsed(), 3000);  // 2 s settling and the 1 s delete notice
    EXPECT_EQ(link_.baudRate(), 19200);
    EXPECT_EQ(savedBaud(), QStringLiteral("4"));
    EXPECT_EQ(op_.texts(Kind::BusyNotice),
              (QStringList{QStringLiteral("正在修改…"), QStringLiteral("正在删除…")}));

    // Each device hears the frame at its own rate; device 1 moves to 19200 at once
    // and hears it once more there, harmlessly. The other rates reach nobody.
    const QList<QJsonObject> frames = WaitForSimFrames(sim, 8);
    ASSERT_EQ(frames.size(), 8);
    const int rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    const int heardBy[] = {1, -1, -1, -1, 1, -1, 2, -1};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(frames[k].value(QStringLiteral("bytes")).toString(),
                  QStringLiteral("5A5BFF177704"))
            << k;
        EXPECT_EQ(frames[k].value(QStringLiteral("baud")).toInt(), rates[k]) << k;
        const QJsonArray acceptedBy = frames[k].value(QStringLiteral("accepted_by")).toArray();
        if (heardBy[k] < 0) {
            EXPECT_EQ(frames[k].value(QStringLiteral("result")).toString(),
                      QStringLiteral("ignored"))
                << k;
            EXPECT_TRUE(acceptedBy.isEmpty()) << k;
        } else {
            ASSERT_EQ(acceptedBy.size(), 1) << k;
            EXPECT_EQ(acceptedBy.at(0).toInt(), heardBy[k]) << k;
        }
    }
    const QJsonArray devices = SimDevices(sim);
    ASSERT_EQ(devices.size(), 2);
    for (const QJsonValue& device : devices) {
        EXPECT_EQ(device.toObject().value(QStringLiteral("baud")).toInt(), 19200);
    }
}

// A wrong byte at once: the silent device's time-out is the restart's own test.
TEST_F(SetupAgainstSim, RestartAnsweredWithAWrongByteIsCommunicationError) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,wrong-reply=0x55")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());

    EXPECT_EQ(zimu::RestartDevice(link_, op_).outcome, zimu::Outcome::WrongAnswer);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("通信错误！"));
    EXPECT_EQ(op_.shown[0].title, QString());
    const QList<QJsonObject> frames = WaitForSimFrames(sim, 1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].value(QStringLiteral("bytes")).toString(), QStringLiteral("5A5BFFE5"));
}

TEST_F(SetupAgainstSim, RestartAndFactoryResetAcknowledged) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());

    EXPECT_TRUE(zimu::RestartDevice(link_, op_).done());
    EXPECT_TRUE(zimu::FactoryReset(link_, op_).done());
    EXPECT_TRUE(op_.messages().isEmpty());
    WaitForSimFrames(sim, 2);
    const QJsonObject device = SimDevices(sim).at(0).toObject();
    EXPECT_EQ(device.value(QStringLiteral("restarts")).toInt(), 1);
    EXPECT_EQ(device.value(QStringLiteral("factory_resets")).toInt(), 1);
}

// The restart's acknowledgement comes after its 1000 ms and sits in the terminal; the
// factory reset that follows goes to a device that ignores it and must not take it.
TEST_F(SetupAgainstSim, LateAcknowledgementOfATimedOutRestartIsNotTheNextAnswer) {
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,delay=1300,ignore=0x15")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());

    EXPECT_EQ(zimu::RestartDevice(link_, op_).outcome, zimu::Outcome::NoAnswer);
    // The restart gave up about 1100 ms after its frame; the 88 comes at 1300 ms.
    zimu::PauseMs(700);

    EXPECT_EQ(zimu::FactoryReset(link_, op_).outcome, zimu::Outcome::NoAnswer);
    EXPECT_EQ(op_.messages(),
              (QStringList{QStringLiteral("通信错误！"), QStringLiteral("通信错误！")}));
    const QList<QJsonObject> frames = WaitForSimFrames(sim, 2);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1].value(QStringLiteral("bytes")).toString(), QStringLiteral("5A5BFF150600"));
    EXPECT_EQ(frames[1].value(QStringLiteral("result")).toString(), QStringLiteral("ignored"));
}

TEST_F(SetupAgainstSim, WriteDeviceAddressChangesTheDevicesAddress) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("0")});
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());

    EXPECT_TRUE(zimu::WriteDeviceAddress(link_, op_, 37).done());
    // Nothing answers this frame, and the state is written after its log line: wait
    // until the state counts it.
    zimu::test::WaitForSimState(sim, [](const QJsonObject& state) {
        return state.value(QStringLiteral("line"))
                   .toObject()
                   .value(QStringLiteral("frames"))
                   .toInt() >= 1;
    });
    EXPECT_EQ(SimDevices(sim).at(0).toObject().value(QStringLiteral("address")).toInt(), 37);
    EXPECT_EQ(askAddress(), QStringLiteral("25"));
}

TEST_F(SetupAgainstSim, ChangeBaudRateMovesDeviceAndLinkTogether) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    link_.setDevicePath(sim.devicePath());
    link_.setBaudRate(115200);

    EXPECT_TRUE(zimu::ChangeBaudRate(link_, op_, folder_, 3).done());
    EXPECT_EQ(savedBaud(), QStringLiteral("3"));
    EXPECT_EQ(link_.baudRate(), 9600);
    EXPECT_EQ(askAddress(), QStringLiteral("00"));
    EXPECT_EQ(SimDevices(sim).at(0).toObject().value(QStringLiteral("baud")).toInt(), 9600);
}

}  // namespace
