// Network serial servers that misbehave on purpose, on loopback: a subnegotiation
// that never ends, floods of Telnet commands, a reset after bytes no reply confirms,
// and link-local IPv6 addresses. zimu-cli ends each with its own message, in time
// and in bounded memory, and never calls it done.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <optional>
#include <utility>

#include "cli_on_sim.h"
#include "loopback_server.h"

namespace zimu {
namespace {

using test::CliResult;
using test::LoopbackServer;

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

QStringList VersionToAll(int timeoutMs) {
    return {QStringLiteral("send"), QStringLiteral("5A5BFF100102"), QStringLiteral("--reply"),
            QStringLiteral("1"),    QStringLiteral("--timeout"),    QString::number(timeoutMs)};
}

// IAC NOP, IAC WILL o and IAC DO o for every option o.
QByteArray CommandFlood() {
    QByteArray flood;
    for (int option = 0; option < 256; ++option) {
        flood += Bytes({0xFF, 0xF1, 0xFF, 0xFB, option, 0xFF, 0xFD, option});
    }
    return flood;
}

// The largest resident size of any program this test has run and waited for, in KiB.
long LargestChildKib() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

class HostileServers : public ::testing::Test, public test::CliOnSim {
  protected:
    CliResult timed(const QStringList& args) {
        QElapsedTimer timer;
        timer.start();
        CliResult result = run(args);
        elapsedMs_ = timer.elapsed();
        return result;
    }
    qint64 elapsedMs_ = 0;
};

TEST_F(HostileServers, SubnegotiationThatNeverEndsIsRefusedInBoundedMemory) {
    // FF FA 2C in answer to our greeting, then bytes for as long as we listen.
    const LoopbackServer endless([](LoopbackServer& server, int fd) {
        server.readBytes(fd, 9, 2000);
        LoopbackServer::writeBytes(fd, Bytes({0xFF, 0xFA, 0x2C}));
        LoopbackServer::flood(fd, QByteArray(4096, 'A'), 20000);
    });
    const QString address = endless.address(QStringLiteral("rfc2217"));
    const CliResult opened =
        timed(QStringList{QStringLiteral("--device"), address} + VersionToAll(300));
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_EQ(opened.out, QString());
    EXPECT_EQ(opened.err.count(QStringLiteral("网络串口") + address +
                               QStringLiteral("的服务器发来超过 64 字节的 Telnet 子协商（不是 "
                                              "RFC 2217 服务？），连接已断开。")),
              1)
        << opened.err.toStdString();
    EXPECT_LT(elapsedMs_, 2500);      // refused at the 65th byte, not at the 3 s deadline
    EXPECT_GT(LargestChildKib(), 0);  // the run was measured
    EXPECT_LT(LargestChildKib(), 512 * 1024);
}

// Telnet commands alone are nothing a wait counts as progress: the open ends at its
// 3 s and a reply wait at its time-out, however fast they come.
TEST_F(HostileServers, FloodsOfTelnetCommandsEndAtTheDeadline) {
    const LoopbackServer duringOpen([](LoopbackServer& server, int fd) {
        server.readBytes(fd, 9, 2000);
        LoopbackServer::flood(fd, CommandFlood(), 20000);
    });
    const QString openAddress = duringOpen.address(QStringLiteral("rfc2217"));
    const CliResult opened =
        timed(QStringList{QStringLiteral("--device"), openAddress} + VersionToAll(500));
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_TRUE(opened.err.contains(
        QStringLiteral("网络串口") + openAddress +
        QStringLiteral("的服务器在 3 秒内没有应答线路设置（不是 RFC 2217 服务？）。")))
        << opened.err.toStdString();
    EXPECT_GE(elapsedMs_, 3000);
    EXPECT_LT(elapsedMs_, 5000);

    // Agrees to everything, takes the frame, then floods instead of answering.
    const LoopbackServer duringReply([](LoopbackServer& server, int fd) {
        server.readBytes(fd, 9, 2000);
        LoopbackServer::writeBytes(fd, Bytes({0xFF, 0xFD, 0x2C, 0xFF, 0xFB, 0x00}));
        server.readBytes(fd, 10 + 4 * 7, 2000);  // the five settings
        LoopbackServer::writeBytes(
            fd, Bytes({0xFF, 0xFA, 0x2C, 0x65, 0x00, 0x01, 0xC2, 0x00, 0xFF, 0xF0,  //
                       0xFF, 0xFA, 0x2C, 0x66, 0x08, 0xFF, 0xF0,                    //
                       0xFF, 0xFA, 0x2C, 0x67, 0x01, 0xFF, 0xF0,                    //
                       0xFF, 0xFA, 0x2C, 0x68, 0x01, 0xFF, 0xF0,                    //
                       0xFF, 0xFA, 0x2C, 0x69, 0x01, 0xFF, 0xF0}));
        server.readBytes(fd, 7, 2000);  // 5A 5B FF FF 10 01 02
        LoopbackServer::flood(fd, CommandFlood(), 20000);
    });
    const CliResult waited = timed(
        QStringList{QStringLiteral("--device"), duringReply.address(QStringLiteral("rfc2217"))} +
        VersionToAll(500));
    EXPECT_EQ(waited.exitCode, 1) << waited.err.toStdString();
    EXPECT_EQ(waited.out, QStringLiteral("Err\n"));
    EXPECT_LT(elapsedMs_, 2500);  // 500 ms after the frame, plus start and close
}

// Commands no device answers: a server that takes the connection, lets our bytes
// arrive, and resets it without reading them. Each command reports the dropped
// connection once and fails; none prints what it sent.
TEST_F(HostileServers, ResetAfterACommandWithoutReplyIsTheConnectionDropped) {
    const LoopbackServer resetting([](LoopbackServer&, int fd) {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 5000);
        const linger reset{1, 0};  // the close that follows sends RST
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    });
    const QString address = resetting.address(QStringLiteral("tcp"));
    const QStringList commands[] = {
        {QStringLiteral("captions"), QStringLiteral("on")},
        {QStringLiteral("display-params")},
        {QStringLiteral("video-source"), QStringLiteral("1")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult sent = run(QStringList{QStringLiteral("--device"), address,
                                               QStringLiteral("--target"), QStringLiteral("0")} +
                                   command);
        EXPECT_EQ(sent.exitCode, 1);
        EXPECT_EQ(sent.err.count(QStringLiteral("网络串口") + address +
                                 QStringLiteral("连接中断：服务器关闭了连接。")),
                  1)
            << sent.err.toStdString();
        EXPECT_FALSE(sent.out.contains(QStringLiteral("sent to"))) << sent.out.toStdString();
    }
}

// An IPv6 link-local address of this machine and its interface, if it has one.
std::optional<std::pair<QString, QString>> LinkLocalAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return std::nullopt;
    }
    std::optional<std::pair<QString, QString>> found;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET6 ||
            (entry->ifa_flags & IFF_UP) == 0) {
            continue;
        }
        const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
        if (IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr)) {
            char text[INET6_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
            found = std::pair{QString::fromLatin1(text), QString::fromLocal8Bit(entry->ifa_name)};
        }
    }
    ::freeifaddrs(list);
    return found;
}

TEST_F(HostileServers, LinkLocalAddressesWorkOrSayWhyAtOnce) {
    // No route: said at once, naming the interface, without a time-out that never ran.
    const QString noRoute = QStringLiteral("tcp://[fe80::1%lo]:4001");
    const CliResult failed =
        timed(QStringList{QStringLiteral("--device"), noRoute} + VersionToAll(300));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(
        QStringLiteral("网络串口tcp://[fe80::1%lo]:4001连接失败：网络不可达（本机没有通往该地址的"
                       "路由；链路本地地址只能经它所在的网卡连通，请检查网卡名“lo”）。")))
        << failed.err.toStdString();
    EXPECT_FALSE(failed.err.contains(QStringLiteral("3 秒"))) << failed.err.toStdString();
    EXPECT_LT(elapsedMs_, 2500);

    const auto linkLocal = LinkLocalAddress();
    if (!linkLocal) {
        GTEST_SKIP() << "no interface of this machine has a link-local IPv6 address";
    }
    const LoopbackServer device(
        [](LoopbackServer& server, int fd) {
            if (server.readBytes(fd, 6, 2000) == Bytes({0x5A, 0x5B, 0xFF, 0x10, 0x01, 0x02})) {
                LoopbackServer::writeBytes(fd, Bytes({0x12}));
            }
            server.readBytes(fd, 1000, 1000);
        },
        linkLocal->first, linkLocal->second);
    ASSERT_NE(device.port(), 0) << linkLocal->first.toStdString();
    const CliResult answered =
        run(QStringList{QStringLiteral("--device"), device.address(QStringLiteral("tcp"))} +
            VersionToAll(1000));
    EXPECT_EQ(answered.exitCode, 0) << answered.err.toStdString();
    EXPECT_EQ(answered.out, QStringLiteral("12\n"));
}

}  // namespace
}  // namespace zimu
