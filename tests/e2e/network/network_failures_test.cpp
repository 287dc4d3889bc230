// A bad network on loopback: each failure ends quickly with its own message naming
// the address, exit status 1, and nothing reported as done.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cli_on_sim.h"
#include "loopback_server.h"
#include "ser2net_process.h"
#include "test_pictures.h"

namespace zimu {
namespace {

using test::CliResult;
using test::LoopbackServer;

// Builds raw bytes from ints so that values above 0x7F, such as 0xFF, can be written without
// char-literal escapes.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

// One send of a six-byte hex frame that waits for a one-byte reply for 300 ms; the tests below
// prepend --device or --port to it.
const QStringList kVersionToAll = {QStringLiteral("send"),      QStringLiteral("5A5BFF100102"),
                                   QStringLiteral("--reply"),   QStringLiteral("1"),
                                   QStringLiteral("--timeout"), QStringLiteral("300")};

class NetworkFailures : public ::testing::Test, public test::CliOnSim {
  protected:
    // Times the whole CLI run, so a test can bound how long a failure took to be reported;
    // elapsedMs_ holds only the most recent timed() call.
    CliResult timed(const QStringList& args) {
        QElapsedTimer timer;
        timer.start();
        CliResult result = run(args);
        elapsedMs_ = timer.elapsed();
        return result;
    }
    qint64 elapsedMs_ = 0;
};

TEST_F(NetworkFailures, RefusedAndMalformedAddressesSayWhy) {
    const int port = test::FreeLoopbackPort();  // nothing listens there
    const QString refusedAddress = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    const CliResult refused =
        timed(QStringList{QStringLiteral("--device"), refusedAddress} + kVersionToAll);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("网络串口") + refusedAddress +
                             QStringLiteral("连接失败：服务器拒绝连接（该端口上没有服务）。")))
        << refused.err.toStdString();
    // The 2500 ms bound leaves room for process start-up while still ruling out a wait on the 3 s
    // connect time-out.
    EXPECT_LT(elapsedMs_, 2500);  // a refusal is not waited out

    const CliResult noPort =
        run(QStringList{QStringLiteral("--device"), QStringLiteral("rfc2217://127.0.0.1")} +
            kVersionToAll);
    EXPECT_EQ(noPort.exitCode, 1);
    EXPECT_TRUE(noPort.err.contains(
        QStringLiteral("网络串口地址rfc2217://127.0.0.1有误：缺少端口号（写作 主机:端口）")))
        << noPort.err.toStdString();

    // A blank inside is not what was meant, even where a number parser would skip it.
    const CliResult blank = run(
        QStringList{QStringLiteral("--device"), QStringLiteral("tcp://127.0.0.1: %1").arg(port)} +
        kVersionToAll);
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_TRUE(blank.err.contains(
        QStringLiteral("网络串口地址tcp://127.0.0.1: %1有误：地址中不能有空格").arg(port)))
        << blank.err.toStdString();

    // The port 99999 is outside 1 to 65535, so the line is listed with its problem by the ports
    // command and rejected when --port COM4 uses it.
    put(QStringLiteral("savefiles/PORTS.TXT"), "COM4=tcp://gateway:99999\r\n");
    const CliResult ports = run({QStringLiteral("ports")});
    EXPECT_TRUE(
        ports.out.contains(QStringLiteral("  COM4  tcp://gateway:99999  (PORTS.TXT)  "
                                          "(地址有误：端口号“99999”应为 1 到 65535 之间的数)\n")))
        << ports.out.toStdString();
    const CliResult badLine =
        run(QStringList{QStringLiteral("--port"), QStringLiteral("COM4")} + kVersionToAll);
    EXPECT_EQ(badLine.exitCode, 1);
    EXPECT_TRUE(badLine.err.contains(QStringLiteral(
        "网络串口地址tcp://gateway:99999有误：端口号“99999”应为 1 到 65535 之间的数")))
        << badLine.err.toStdString();
}

TEST_F(NetworkFailures, SilentServers) {
    // Accepted by the kernel, never answered: an RFC 2217 port gets no answer to its
    // line settings and gives up after the connect time-out of 3 s ...
    const LoopbackServer silent;
    // The same silent listener serves both halves: with no callback no thread accepts, yet the
    // kernel completes each connection.
    const QString rfc2217 = silent.address(QStringLiteral("rfc2217"));
    const CliResult noSettings =
        timed(QStringList{QStringLiteral("--device"), rfc2217} + kVersionToAll);
    EXPECT_EQ(noSettings.exitCode, 1);
    EXPECT_TRUE(noSettings.err.contains(
        QStringLiteral("网络串口") + rfc2217 +
        QStringLiteral("的服务器在 3 秒内没有应答线路设置（不是 RFC 2217 服务？）。")))
        << noSettings.err.toStdString();
    // Bounded on both sides: at least the 3 s connect time-out, but not much longer.
    EXPECT_GE(elapsedMs_, 3000);
    EXPECT_LT(elapsedMs_, 5000);

    // ... and on a raw port it is a device that does not answer: "Err" after the reply's
    // own time-out.
    const CliResult noReply =
        timed(QStringList{QStringLiteral("--device"), silent.address(QStringLiteral("tcp"))} +
              kVersionToAll);
    EXPECT_EQ(noReply.exitCode, 1);
    EXPECT_EQ(noReply.out, QStringLiteral("Err\n"));
    // With the reply time-out at 300 ms, the raw port fails well before the 3 s taken by the RFC
    // 2217 case above.
    EXPECT_LT(elapsedMs_, 2500);
}

TEST_F(NetworkFailures, ServerThatTurnsUsAwayOrRefusesASetting) {
    const LoopbackServer busy(
        [](LoopbackServer&, int fd) { LoopbackServer::writeBytes(fd, "Port already in use\r\n"); });
    const QString busyAddress = busy.address(QStringLiteral("tcp"));
    const CliResult inUse =
        run(QStringList{QStringLiteral("--device"), busyAddress} + kVersionToAll);
    EXPECT_EQ(inUse.exitCode, 1);
    EXPECT_TRUE(inUse.err.contains(QStringLiteral("串口") + busyAddress +
                                   QStringLiteral("已被其它程序占用")))
        << inUse.err.toStdString();

    // Agrees to COM-PORT-OPTION, then answers SET-BAUDRATE 115200 with 9600.
    const LoopbackServer stubborn([](LoopbackServer& server, int fd) {
        server.readBytes(fd, 9, 2000);  // WILL BINARY, DO BINARY, WILL COM-PORT-OPTION
        LoopbackServer::writeBytes(fd, Bytes({0xFF, 0xFD, 0x2C}));
        server.readBytes(fd, 10, 2000);  // SET-BAUDRATE
        LoopbackServer::writeBytes(
            fd, Bytes({0xFF, 0xFA, 0x2C, 0x65, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0}));
        // Holds the connection open for up to a second while recording anything more the client
        // sends, so the refusal is not hidden by a closed connection.
        server.readBytes(fd, 1000, 1000);
    });
    const QString stubbornAddress = stubborn.address(QStringLiteral("rfc2217"));
    const CliResult refused =
        run(QStringList{QStringLiteral("--device"), stubbornAddress} + kVersionToAll);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("网络串口") + stubbornAddress +
        QStringLiteral("的服务器拒绝了线路设置（波特率、8 位数据、无校验、1 位停止、无流控）。")))
        << refused.err.toStdString();
    // Checks the order and content of what the client sent first, up to the end of its first
    // setting, not only that it gave up.
    EXPECT_TRUE(stubborn.received().startsWith(
        Bytes({0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x2C, 0xFF, 0xFA, 0x2C, 0x01, 0x00,
               0x01, 0xC2, 0x00, 0xFF, 0xF0})))
        << stubborn.received().toHex().toStdString();
}

TEST_F(NetworkFailures, Rfc2217ServerNotificationsNeverReachTheReply) {
    // A server that agrees to everything, then answers the frame with a modem-state
    // notification, a doubled 0xFF (the reply byte) and a line-state notification.
    const LoopbackServer agreeable([](LoopbackServer& server, int fd) {
        server.readBytes(fd, 9, 2000);
        // Answers both of the client's requests at once, before reading the settings.
        LoopbackServer::writeBytes(fd, Bytes({0xFF, 0xFD, 0x2C, 0xFF, 0xFB, 0x00}));
        // One ten-byte setting and four of seven bytes: 38 bytes in all.
        server.readBytes(fd, 10 + 4 * 7, 2000);  // the five settings
        LoopbackServer::writeBytes(
            fd, Bytes({0xFF, 0xFA, 0x2C, 0x65, 0x00, 0x01, 0xC2, 0x00, 0xFF, 0xF0,  //
                       0xFF, 0xFA, 0x2C, 0x66, 0x08, 0xFF, 0xF0,                    //
                       0xFF, 0xFA, 0x2C, 0x67, 0x01, 0xFF, 0xF0,                    //
                       0xFF, 0xFA, 0x2C, 0x68, 0x01, 0xFF, 0xF0,                    //
                       0xFF, 0xFA, 0x2C, 0x69, 0x01, 0xFF, 0xF0}));
        const QByteArray frame = server.readBytes(fd, 7, 2000);
        // The frame is the six bytes of kVersionToAll with the 0xFF address doubled to seven; any
        // other frame gets no answer, and the client then times out and fails the exit-code check.
        if (frame == Bytes({0x5A, 0x5B, 0xFF, 0xFF, 0x10, 0x01, 0x02})) {
            LoopbackServer::writeBytes(fd, Bytes({0xFF, 0xFA, 0x2C, 0x6B, 0x30, 0xFF, 0xF0, 0xFF,
                                                  0xFF, 0xFF, 0xFA, 0x2C, 0x6A, 0x60, 0xFF, 0xF0}));
        }
        // Keeps the connection open while the client reads its reply.
        server.readBytes(fd, 1000, 1000);
    });
    const CliResult reply =
        run(QStringList{QStringLiteral("--device"), agreeable.address(QStringLiteral("rfc2217"))} +
            kVersionToAll);
    // On failure the hex dump of what the server got shows where the exchange went wrong.
    EXPECT_EQ(reply.exitCode, 0) << reply.err.toStdString() << " server received "
                                 << agreeable.received().toHex(' ').toStdString();
    EXPECT_EQ(reply.out, QStringLiteral("FF\n"));
}

TEST_F(NetworkFailures, ConnectionDroppedInTheMiddleOfAPicture) {
    const LoopbackServer dropping([](LoopbackServer&, int fd) {
        char buffer[200];
        // A single read of at most 200 bytes and then return: run() closes the socket while the
        // client is still sending the picture.
        [[maybe_unused]] const ssize_t ignored = ::read(fd, buffer, sizeof buffer);
    });
    const QString address = dropping.address(QStringLiteral("tcp"));
    const QString picture = test::WriteTestPicture(dir.path(), QStringLiteral("checker.png"), 200,
                                                   60, test::Checkerboard);
    cliBuild = test::CliBuild::QuickNotices;
    const CliResult sent = timed({QStringLiteral("--device"), address, QStringLiteral("--target"),
                                  QStringLiteral("0"), QStringLiteral("picture"), picture});
    EXPECT_EQ(sent.exitCode, 1);
    EXPECT_EQ(sent.out, QString());
    EXPECT_FALSE(sent.err.contains(QStringLiteral("下载成功！"))) << sent.err.toStdString();
    // Counting rather than contains() also catches the drop being reported more than once.
    EXPECT_EQ(sent.err.count(QStringLiteral("网络串口") + address +
                             QStringLiteral("连接中断：服务器关闭了连接。")),
              1)
        << sent.err.toStdString();
    // The drop has to be noticed rather than waited out on some longer time-out.
    EXPECT_LT(elapsedMs_, 5000);
}

TEST_F(NetworkFailures, ConnectionThatNeverCompletesGivesUpAfterTheConnectTimeOut) {
    // A listener whose queue is full drops new attempts unanswered, as a host that
    // cannot be reached does (without leaving 127.0.0.1).
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address has port 0, so the kernel chooses the port and getsockname reads it back
    // below.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A backlog of 0 together with the filler's connection leaves no room for another pending
    // connection.
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The filler is never accepted; it only occupies the listener's queue so that the CLI's own
    // attempt goes unanswered.
    ASSERT_EQ(::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString unreachable = QStringLiteral("tcp://127.0.0.1:%1").arg(ntohs(address.sin_port));

    // Both sockets stay open until the CLI has finished, so the queue stays full for the whole
    // attempt.
    const CliResult result =
        timed(QStringList{QStringLiteral("--device"), unreachable} + kVersionToAll);
    ::close(filler);
    ::close(listener);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("网络串口") + unreachable +
        QStringLiteral("连接失败：3 秒内无法连通（主机不可达或被防火墙阻挡）。")))
        << result.err.toStdString();
    // The lower bound shows the CLI really waited out its 3 s connect time-out instead of failing
    // at once.
    EXPECT_GE(elapsedMs_, 3000);
    EXPECT_LT(elapsedMs_, 5000);
}

}  // namespace
}  // namespace zimu
