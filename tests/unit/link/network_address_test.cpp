/*
 * Checks ParseNetworkAddress, which turns an operator's text into either a NetworkAddress (kind,
 * host and port) or an AddressProblem whose message is compared word for word. It also checks
 * IsNetworkAddress, which only separates scheme texts from device paths. The accepted texts show
 * that scheme letter case, surrounding blanks and one trailing slash are tolerated, that brackets
 * are stripped from IPv6 hosts, and that a %25 zone becomes %. The rejected texts cover schemes,
 * ports, paths, brackets, blanks, control characters and interface zones.
 */
#include <gtest/gtest.h>

#include <variant>

#include "link/network_address.h"

namespace zimu {
namespace {

TEST(NetworkAddress, GoodAddresses) {
    struct Case {
        const char* text;
        NetworkAddress::Kind kind;
        const char* host;
        int port;
    };
    // The %lo cases need an interface named lo on the machine running the test, because an unknown
    // interface name is itself an error below.
    const Case cases[] = {
        {"tcp://192.0.2.10:4001", NetworkAddress::Kind::RawTcp, "192.0.2.10", 4001},
        {"rfc2217://gateway.local:2217", NetworkAddress::Kind::Rfc2217, "gateway.local", 2217},
        {" RFC2217://[::1]:7000/ ", NetworkAddress::Kind::Rfc2217, "::1", 7000},
        {"TCP://h:65535", NetworkAddress::Kind::RawTcp, "h", 65535},
        // A link-local address names its interface, also as a URL writes it (%25).
        {"tcp://[fe80::1%lo]:4001", NetworkAddress::Kind::RawTcp, "fe80::1%lo", 4001},
        {"tcp://[fe80::1%25lo]:4001", NetworkAddress::Kind::RawTcp, "fe80::1%lo", 4001},
        {"rfc2217://[FE80::2%1]:2217", NetworkAddress::Kind::Rfc2217, "FE80::2%1", 2217},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseNetworkAddress(QString::fromUtf8(c.text));
        // ASSERT stops at the first text that fails to parse, because std::get on the wrong
        // alternative would throw.
        ASSERT_TRUE(std::holds_alternative<NetworkAddress>(parsed)) << c.text;
        const auto& address = std::get<NetworkAddress>(parsed);
        EXPECT_EQ(address.kind, c.kind) << c.text;
        EXPECT_EQ(address.host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(address.port, c.port) << c.text;
    }
}

TEST(NetworkAddress, MalformedOnesSayWhatIsWrong) {
    // Ports 0 and 70000 lie outside 1 to 65535 and 40a1 is not a number; all three give the same
    // message, with the offending text quoted.
    const std::pair<const char*, const char*> cases[] = {
        {"udp://192.0.2.10:4001", "未知的协议“udp”，应为 tcp:// 或 rfc2217://"},
        {"tcp://192.0.2.10", "缺少端口号（写作 主机:端口）"},
        {"tcp://192.0.2.10:", "缺少端口号（写作 主机:端口）"},
        {"tcp://:4001", "缺少主机名"},
        {"tcp://host:70000", "端口号“70000”应为 1 到 65535 之间的数"},
        {"tcp://host:0", "端口号“0”应为 1 到 65535 之间的数"},
        {"tcp://host:40a1", "端口号“40a1”应为 1 到 65535 之间的数"},
        {"rfc2217://host:2217/ttyS0", "端口号后不能有路径"},
        {"tcp://::1:4001", "IPv6 地址须写在方括号中，如 [::1]:4001"},
        {"tcp://[::1:4001", "IPv6 地址缺少“]”"},
        {"tcp://127.0.0.1: 4001", "地址中不能有空格"},
        {"tcp://127.0.0.1 :4001", "地址中不能有空格"},
        {"tcp://127.0.0.1:4001 /", "地址中不能有空格"},
        {"tcp://gate way:4001", "地址中不能有空格"},
        {"tcp://127.0.0.1:\t4001", "地址中不能有空格"},
        {"tcp://gate\x01way:4001", "地址中不能有控制字符"},
        {"tcp://[fe80::1]:4001", "链路本地 IPv6 地址须注明网卡，如 [fe80::1%eth0]:4001"},
        {"tcp://[fe80::1%]:4001", "“%”后缺少网卡名"},
        {"tcp://[fe80::1%nosuch9]:4001", "本机没有名为“nosuch9”的网卡"},
        {"tcp://[gateway%lo]:4001", "只有 IPv6 地址可以用“%”注明网卡"},
        {"tcp://gateway%lo:4001", "IPv6 地址须写在方括号中，如 [::1]:4001"},
    };
    for (const auto& [text, problem] : cases) {
        const auto parsed = ParseNetworkAddress(QString::fromUtf8(text));
        ASSERT_TRUE(std::holds_alternative<AddressProblem>(parsed)) << text;
        EXPECT_EQ(std::get<AddressProblem>(parsed).what, QString::fromUtf8(problem)) << text;
    }
}

TEST(NetworkAddress, ANulByteIsRefusedNotCutAt) {
    const QString text = QStringLiteral("tcp://gate") + QChar(u'\0') + QStringLiteral("way:4001");
    const auto parsed = ParseNetworkAddress(text);
    ASSERT_TRUE(std::holds_alternative<AddressProblem>(parsed));
    EXPECT_EQ(std::get<AddressProblem>(parsed).what, QStringLiteral("地址中不能有控制字符"));
}

TEST(NetworkAddress, OnlySchemeTextsAreNetworkAddresses) {
    EXPECT_TRUE(IsNetworkAddress(QStringLiteral("tcp://h:1")));
    // An unsupported scheme still counts here; ParseNetworkAddress is what reports the unknown
    // protocol.
    EXPECT_TRUE(IsNetworkAddress(QStringLiteral("ftp://h")));
    EXPECT_FALSE(IsNetworkAddress(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_FALSE(IsNetworkAddress(QStringLiteral("/tmp/zimu-sim.link")));
}

}  // namespace
}  // namespace zimu
