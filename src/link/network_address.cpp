#include "link/network_address.h"

namespace zimu {

namespace {

constexpr int kMaxTcpPort = 65535;

}  // namespace

bool IsNetworkAddress(const QString& portText) {
    return portText.trimmed().contains(QStringLiteral("://"));
}

std::variant<NetworkAddress, AddressProblem> ParseNetworkAddress(const QString& text) {
    const QString trimmed = text.trimmed();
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
        if (rest.mid(close + 1, 1) != u":") {
            return AddressProblem{QStringLiteral("缺少端口号（写作 主机:端口）")};
        }
        portText = rest.mid(close + 2);
    } else {
        const qsizetype colon = rest.lastIndexOf(u':');
        if (colon < 0) {
            return AddressProblem{QStringLiteral("缺少端口号（写作 主机:端口）")};
        }
        address.host = rest.left(colon);
        portText = rest.mid(colon + 1);
        if (address.host.contains(u':')) {
            return AddressProblem{QStringLiteral("IPv6 地址须写在方括号中，如 [::1]:4001")};
        }
    }
    if (address.host.isEmpty()) {
        return AddressProblem{QStringLiteral("缺少主机名")};
    }
    if (address.host.contains(u' ')) {
        return AddressProblem{QStringLiteral("主机名中不能有空格")};
    }
    if (portText.isEmpty()) {
        return AddressProblem{QStringLiteral("缺少端口号（写作 主机:端口）")};
    }
    bool isNumber = false;
    const int port = portText.toInt(&isNumber, 10);
    if (!isNumber || port < 1 || port > kMaxTcpPort || portText.startsWith(u'+')) {
        return AddressProblem{QStringLiteral("端口号“%1”应为 1 到 65535 之间的数").arg(portText)};
    }
    address.port = port;
    return address;
}

}  // namespace zimu
