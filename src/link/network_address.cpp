#include "link/network_address.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <optional>

namespace zimu {

namespace {

constexpr int kMaxTcpPort = 65535;

bool IsLinkLocalIpv6(const QString& host) {
    in6_addr address{};
    return ::inet_pton(AF_INET6, host.toLatin1().constData(), &address) == 1 &&
           IN6_IS_ADDR_LINKLOCAL(&address);
}

// The "%zone" of a bracketed IPv6 address: an interface of this machine (by name or
// number). Written "%25zone" in a URL; both are read.
std::optional<AddressProblem> CheckZone(QString& host) {
    const qsizetype percent = host.indexOf(u'%');
    if (percent < 0) {
        // Without a zone, only a link-local IPv6 host is refused; names, IPv4 and other IPv6
        // addresses pass.
        if (IsLinkLocalIpv6(host)) {
            return AddressProblem{
                QStringLiteral("链路本地 IPv6 地址须注明网卡，如 [fe80::1%eth0]:4001")};
        }
        return std::nullopt;
    }
    QString zone = host.mid(percent + 1);
    // A zone starting "25" is read as URL-escaped "%25" unless an interface has that whole name:
    // "fe80::1%25eth0" gives zone "eth0".
    if (zone.startsWith(QStringLiteral("25")) && zone.size() > 2 &&
        ::if_nametoindex(zone.toLatin1().constData()) == 0) {
        zone = zone.mid(2);
    }
    const QString bare = host.left(percent);
    in6_addr address{};
    if (::inet_pton(AF_INET6, bare.toLatin1().constData(), &address) != 1) {
        return AddressProblem{QStringLiteral("只有 IPv6 地址可以用“%”注明网卡")};
    }
    if (zone.isEmpty()) {
        return AddressProblem{QStringLiteral("“%”后缺少网卡名")};
    }
    bool isNumber = false;
    static_cast<void>(zone.toUInt(&isNumber, 10));
    // A numeric zone is taken as an interface index without checking it exists; a name must
    // resolve with if_nametoindex.
    if (!isNumber && ::if_nametoindex(zone.toLocal8Bit().constData()) == 0) {
        return AddressProblem{QStringLiteral("本机没有名为“%1”的网卡").arg(zone)};
    }
    // The host is rewritten in place, so a "%25" zone is stored with a plain "%".
    host = bare + u'%' + zone;
    return std::nullopt;
}

}  // namespace

bool IsNetworkAddress(const QString& portText) {
    return portText.trimmed().contains(QStringLiteral("://"));
}

std::variant<NetworkAddress, AddressProblem> ParseNetworkAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    // The first "://" ends the scheme, and an unknown scheme is echoed back as typed.
    const qsizetype schemeEnd = trimmed.indexOf(QStringLiteral("://"));
    if (schemeEnd < 0) {
        return AddressProblem{QStringLiteral("缺少“tcp://”或“rfc2217://”")};
    }
    NetworkAddress address;
    const QString scheme = trimmed.left(schemeEnd).toLower();
    if (scheme == u"tcp") {
        address.kind = NetworkAddress::Kind::RawTcp;
    } else if (scheme == u"rfc2217") {
        address.kind = NetworkAddress::Kind::Rfc2217;
    } else {
        return AddressProblem{QStringLiteral("未知的协议“%1”，应为 tcp:// 或 rfc2217://")
                                  .arg(trimmed.left(schemeEnd))};
    }
    QString rest = trimmed.mid(schemeEnd + 3);
    // "127.0.0.1: 4001" is not what was meant, whatever a number parser would take.
    for (const QChar c : rest) {
        if (c.isSpace()) {
            return AddressProblem{QStringLiteral("地址中不能有空格")};
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            return AddressProblem{QStringLiteral("地址中不能有控制字符")};
        }
    }
    if (rest.endsWith(u'/')) {
        rest.chop(1);
    }
    if (rest.contains(u'/')) {
        return AddressProblem{QStringLiteral("端口号后不能有路径")};
    }
    QString portText;
    if (rest.startsWith(u'[')) {
        // [IPv6]:port
        const qsizetype close = rest.indexOf(u']');
        if (close < 0) {
            return AddressProblem{QStringLiteral("IPv6 地址缺少“]”")};
        }
        address.host = rest.mid(1, close - 1);
        // The character right after "]" must be a colon, so "[::1]4001" and "[::1]" are refused
        // here.
        if (rest.mid(close + 1, 1) != u":") {
            return AddressProblem{QStringLiteral("缺少端口号（写作 主机:端口）")};
        }
        portText = rest.mid(close + 2);
    } else {
        // The last colon splits host from port, so an unbracketed IPv6 address leaves colons in
        // the host, which the next check refuses.
        const qsizetype colon = rest.lastIndexOf(u':');
        if (colon < 0) {
            return AddressProblem{QStringLiteral("缺少端口号（写作 主机:端口）")};
        }
        address.host = rest.left(colon);
        portText = rest.mid(colon + 1);
        if (address.host.contains(u':') || address.host.contains(u'%')) {
            return AddressProblem{QStringLiteral("IPv6 地址须写在方括号中，如 [::1]:4001")};
        }
    }
    if (address.host.isEmpty()) {
        return AddressProblem{QStringLiteral("缺少主机名")};
    }
    if (const auto problem = CheckZone(address.host)) {
        return *problem;
    }
    if (portText.isEmpty()) {
        return AddressProblem{QStringLiteral("缺少端口号（写作 主机:端口）")};
    }
    bool isNumber = false;
    const int port = portText.toInt(&isNumber, 10);
    // toInt accepts a leading plus sign, so it is refused explicitly; "0", "65536" and letters
    // fail the number or range check.
    if (!isNumber || port < 1 || port > kMaxTcpPort || portText.startsWith(u'+')) {
        return AddressProblem{QStringLiteral("端口号“%1”应为 1 到 65535 之间的数").arg(portText)};
    }
    address.port = port;
    return address;
}

}  // namespace zimu
