#pragma once

#include <QString>

#include <variant>

namespace zimu {

// How long opening a network port may take: the name lookup and the connection,
// and on an RFC 2217 port the server's answers to the line settings (also when the
// rate changes later).
constexpr int kNetworkConnectTimeoutMs = 3000;

// A port behind a network serial server: "tcp://host:port" (raw bytes; the server
// fixes the line settings) or "rfc2217://host:port" (Telnet COM-PORT-OPTION: the
// program sets rate, 8N1 and no flow control itself).
struct NetworkAddress {
    enum class Kind { RawTcp, Rfc2217 };
    Kind kind = Kind::RawTcp;
    // A name, an IPv4 address, or an IPv6 address without brackets; a link-local one
    // with the interface it is on ("fe80::1%eth0").
    QString host;
    int port = 0;  // 1-65535
};

// What is wrong with an address, in the words of the operator's messages. Blanks and
// control characters anywhere are refused, and so is a link-local IPv6 address
// without its interface or with one this machine does not have.
struct AddressProblem {
    QString what;
};

// True for anything written as "scheme://...": it is a network address (perhaps a
// malformed one), never a device path.
bool IsNetworkAddress(const QString& portText);

std::variant<NetworkAddress, AddressProblem> ParseNetworkAddress(const QString& text);

}  // namespace zimu
