// zimu-cli on ports behind a network serial server: the real ser2net (RFC 2217 and
// raw TCP) and zimu-sim's own --listen in front of zimu-sim's line. The sim's log
// shows what arrived on the serial side.
#include <QImage>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cli_on_sim.h"
#include "ser2net_process.h"
#include "sim_files.h"
#include "test_pictures.h"

namespace zimu {
namespace {

using test::CliResult;
using test::Ser2netProcess;
using test::SimProcess;

const QStringList kVersionToAll = {QStringLiteral("send"),      QStringLiteral("5A5BFF100102"),
                                   QStringLiteral("--reply"),   QStringLiteral("1"),
                                   QStringLiteral("--timeout"), QStringLiteral("1000")};

// A client that holds the server's one connection, as another operator's program would.
class HeldConnection {
  public:
    explicit HeldConnection(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~HeldConnection() { ::close(fd_); }
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;
    bool connected() const { return connected_; }

  private:
    int fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool connected_ = false;
};

class NetworkPorts : public ::testing::Test, public test::CliOnSim {
  protected:
    void SetUp() override { cliBuild = test::CliBuild::QuickNotices; }

    // The picture zimu-cli previews and the device then shows: dots that differ.
    int pictureDotsDiffering(const SimProcess& sim, const QString& picture) {
        const QString preview = dir.path() + QStringLiteral("/preview.png");
        const CliResult shown =
            run({QStringLiteral("--device"), QStringLiteral("/nowhere"), QStringLiteral("picture"),
                 picture, QStringLiteral("--preview"), preview});
        EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        const QJsonObject device = test::SimDevice(sim, 0);
        const QString png = device.value(QStringLiteral("shows"))
                                .toObject()
                                .value(QStringLiteral("static_graphic"))
                                .toObject()
                                .value(QStringLiteral("png"))
                                .toString();
        const QImage previewImage(preview);
        const QImage received(png);
        if (previewImage.isNull() || previewImage.size() != received.size()) {
            return -1;
        }
        int differing = 0;
        for (int y = 0; y < received.height(); ++y) {
            for (int x = 0; x < received.width(); ++x) {
                const bool previewInk = qAlpha(previewImage.pixel(x, y)) == 255;
                const bool receivedInk = qGray(received.pixel(x, y)) < 128;
                differing += previewInk != receivedInk ? 1 : 0;
            }
        }
        return differing;
    }
};

TEST_F(NetworkPorts, Rfc2217CarriesBroadcastFramesAndAPictureWhole) {
    SimProcess& sim =
        startSim({QStringLiteral("--device"), QStringLiteral("0,version=0x12")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    const Ser2netProcess ser2net(Ser2netProcess::Accepter::Rfc2217, sim.devicePath());
    ASSERT_TRUE(ser2net.started()) << ser2net.problem().toStdString();

    // Address 0xFF reaches the line as one byte (doubled on the way to the server).
    const CliResult version =
        run(QStringList{QStringLiteral("--device"), ser2net.address()} + kVersionToAll);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("12\n"));
    const QList<QJsonObject> frames = test::SimLog(sim, QStringLiteral("frame"), 0x10);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].value(QStringLiteral("bytes")).toString(), QStringLiteral("5A5BFF100102"));

    // Rows of solid ink are runs of 0xFF dot bytes; the echoed check byte and the
    // shown picture prove every byte arrived once.
    const QString picture =
        test::WriteTestPicture(dir.path(), QStringLiteral("bars.png"), 120, 30,
                               [](int x, int y) { return y % 3 == 0 || test::Checkerboard(x, y); });
    const CliResult sent =
        run({QStringLiteral("--device"), ser2net.address(), QStringLiteral("--target"),
             QStringLiteral("0"), QStringLiteral("picture"), picture});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(sent.out, QStringLiteral("picture %1 (图片宽度：120  图片高度：30) downloaded to "
                                       "address 0: 128 x 30 dots at x 1, y 470, colour \"黑色\"\n")
                            .arg(picture));
    EXPECT_EQ(pictureDotsDiffering(sim, picture), 0);
}

TEST_F(NetworkPorts, Rfc2217RateSearchSetsTheLineThroughTheServer) {
    SimProcess& sim =
        startSim({QStringLiteral("--device"), QStringLiteral("5,baud=38400")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    const Ser2netProcess ser2net(Ser2netProcess::Accepter::Rfc2217, sim.devicePath());
    ASSERT_TRUE(ser2net.started()) << ser2net.problem().toStdString();

    const CliResult found =
        run({QStringLiteral("--device"), ser2net.address(), QStringLiteral("--baud"),
             QStringLiteral("115200"), QStringLiteral("read-params")});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_TRUE(found.out.contains(QStringLiteral("波特率38400BPS"))) << found.out.toStdString();
    EXPECT_TRUE(found.out.contains(QStringLiteral("地址码5 "))) << found.out.toStdString();
    // The sim reads the rate ser2net set on its terminal. (38400 rather than 9600: the
    // same search, two time-outs fewer.)
    const QJsonObject line = test::SimState(sim).value(QStringLiteral("line")).toObject();
    EXPECT_EQ(line.value(QStringLiteral("baud")).toInt(), 38400);
}

// ser2net in raw mode holds the line at 9600 whatever we ask: every rate of the
// search would "answer", so none is claimed and BTL.TXT is left alone. A device that
// answers after each question gave up is no answer, not a reply to the next question.
TEST_F(NetworkPorts, RawTcpReadParamsCannotTellTheRate) {
    struct Case {
        const char* device;
        int exitCode;
        QString out;
    };
    const Case cases[] = {
        {"10,baud=9600,version=0x12", 0,
         QStringLiteral("成功读出! 版本号V12、地址码10 (十进制)\n\n网络串口%1的波特率由服务器设定，"
                        "无法从设备的应答测出，未保存波特率。\n")},
        {"10,baud=9600,version=0x12,delay=1200", 1,
         QStringLiteral("通信错误，请检查通信端口及连接线等是否正确，或设备有故障\n\n网络串口%1的"
                        "波特率由服务器设定，请确认它与设备的波特率一致。\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        SimProcess& sim =
            startSim({QStringLiteral("--device"), QString::fromLatin1(c.device)}, Com1::Left);
        ASSERT_TRUE(sim.started());
        const Ser2netProcess ser2net(Ser2netProcess::Accepter::RawTcp, sim.devicePath(), 9600);
        ASSERT_TRUE(ser2net.started()) << ser2net.problem().toStdString();
        const CliResult read =
            run({QStringLiteral("--device"), ser2net.address(), QStringLiteral("--baud"),
                 QStringLiteral("115200"), QStringLiteral("read-params")});
        EXPECT_EQ(read.exitCode, c.exitCode) << read.err.toStdString();
        EXPECT_EQ(read.out, c.out.arg(ser2net.address()));
        EXPECT_EQ(bytesOf(QStringLiteral("savefiles/BTL.TXT")), QByteArray("<missing>"));
        // The address query went out once, the version query at most once.
        EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x12).size(), 1);
        EXPECT_LE(test::SimLog(sim, QStringLiteral("frame"), 0x10).size(), 1);
    }
}

TEST_F(NetworkPorts, RawTcpThroughSer2netAndThroughTheSimsOwnListener) {
    const int port = test::FreeLoopbackPort();
    SimProcess& sim =
        startSim({QStringLiteral("--device"), QStringLiteral("0,version=0x12"),
                  QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)},
                 Com1::Left);
    ASSERT_TRUE(sim.started());
    const QString listened = QStringLiteral("tcp://127.0.0.1:%1").arg(port);

    // The address stands where a device path does: in PORTS.TXT ...
    put(QStringLiteral("savefiles/PORTS.TXT"), ("COM3=" + listened + "\r\n").toUtf8());
    const CliResult ports = run({QStringLiteral("ports")});
    EXPECT_EQ(ports.exitCode, 0);
    EXPECT_TRUE(ports.out.contains(QStringLiteral("  COM3  ") + listened +
                                   QStringLiteral("  (PORTS.TXT)\n")))
        << ports.out.toStdString();
    const CliResult viaCom3 =
        run(QStringList{QStringLiteral("--port"), QStringLiteral("COM3")} + kVersionToAll);
    EXPECT_EQ(viaCom3.exitCode, 0) << viaCom3.err.toStdString();
    EXPECT_EQ(viaCom3.out, QStringLiteral("12\n"));

    // ... and in --device; one client at a time: a second is turned away as "in use".
    {
        const HeldConnection other(port);
        ASSERT_TRUE(other.connected());
        const CliResult busy =
            run(QStringList{QStringLiteral("--device"), listened} + kVersionToAll);
        EXPECT_EQ(busy.exitCode, 1);
        EXPECT_TRUE(busy.err.contains(QStringLiteral("串口") + listened +
                                      QStringLiteral("已被其它程序占用")))
            << busy.err.toStdString();
        EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x10).size(), 1);
    }

    // ser2net in raw mode in front of the same line (the sim's listener is idle now).
    const Ser2netProcess ser2net(Ser2netProcess::Accepter::RawTcp, sim.devicePath());
    ASSERT_TRUE(ser2net.started()) << ser2net.problem().toStdString();
    const CliResult viaSer2net =
        run(QStringList{QStringLiteral("--device"), ser2net.address()} + kVersionToAll);
    EXPECT_EQ(viaSer2net.exitCode, 0) << viaSer2net.err.toStdString();
    EXPECT_EQ(viaSer2net.out, QStringLiteral("12\n"));
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x10).size(), 2);
}

TEST_F(NetworkPorts, Ser2netServingAnotherClientIsThePortInUse) {
    SimProcess& sim = startSim({}, Com1::Left);
    ASSERT_TRUE(sim.started());
    const Ser2netProcess ser2net(Ser2netProcess::Accepter::Rfc2217, sim.devicePath());
    ASSERT_TRUE(ser2net.started()) << ser2net.problem().toStdString();
    const HeldConnection other(ser2net.port());
    ASSERT_TRUE(other.connected());

    const CliResult busy =
        run(QStringList{QStringLiteral("--device"), ser2net.address()} + kVersionToAll);
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_TRUE(busy.err.contains(QStringLiteral("串口") + ser2net.address() +
                                  QStringLiteral("已被其它程序占用")))
        << busy.err.toStdString();
    EXPECT_TRUE(test::SimLog(sim, QStringLiteral("frame"), 0x10).isEmpty());
}

}  // namespace
}  // namespace zimu
