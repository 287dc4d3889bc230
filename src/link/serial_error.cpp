/*
 * Turns a serial error code into the warning text shown to the operator, and falls back to the
 * bare number for a code the enum does not name. Local port messages name either the port list
 * entry or the device path, using the device path when one is known. The permission message also
 * names the group that may use the device. Network messages quote the address, and may add a parse
 * problem or a hint about the interface of a link-local address.
 */
#include "link/serial_error.h"

#include <variant>

#include "link/network_address.h"
#include "link/telnet_codec.h"

namespace zimu {

namespace {

// A link-local address is reached only through the interface named after "%".
QString ZoneHint(const QString& portText) {
    // Only an address that parses as a NetworkAddress and has a '%' in its host gets a hint; a
    // parse problem or a host without a zone gives an empty string.
    const auto parsed = ParseNetworkAddress(portText);
    const auto* address = std::get_if<NetworkAddress>(&parsed);
    const qsizetype percent = address ? address->host.indexOf(u'%') : -1;
    if (percent < 0) {
        return QString();
    }
    // For a host such as "fe80::1%eth0" the hint names "eth0", the text after the first '%'.
    return QStringLiteral("；链路本地地址只能经它所在的网卡连通，请检查网卡名“%1”")
        .arg(address->host.mid(percent + 1));
}

}  // namespace

QString SerialErrorMessage(int code, const QString& portListText, const QString& devicePath,
                           const QString& accessGroup) {
    // The switch has no default, so a number outside the enum falls through to the numeric
    // fallback.
    switch (static_cast<SerialError>(code)) {
        case SerialError::None:
            return QString();
        case SerialError::CharactersSent:
            return QStringLiteral("发送字符");
        case SerialError::Eof:
            return QStringLiteral("EOF");
        case SerialError::PortOverrun:
            return QStringLiteral("端口溢出");
        case SerialError::ReceiveOverflow:
            return QStringLiteral("接收缓冲区溢出");
        case SerialError::NotValidWhileOpen:
            return QStringLiteral("Operation not valid while the port is opened");
        case SerialError::TimeoutNotPositive:
            return QStringLiteral("Timeout value must be greater than zero");
        case SerialError::NoSuchPort:
            return QStringLiteral("该串口不存在！");
        case SerialError::RuntimeOnly:
            return QStringLiteral("Property available only at run time");
        case SerialError::ReadOnlyAtRuntime:
            return QStringLiteral("Property is read only at runtime");
        case SerialError::PortInUse:
            // Uses only the port list text, such as "COM5", not the device path.
            return QStringLiteral("串口") + portListText + QStringLiteral("已被其它程序占用");
        case SerialError::InvalidDevice:
            return QStringLiteral("The device identifier is invalid or unsupported");
        case SerialError::BaudUnsupported:
            return QStringLiteral("The Device 's baud rate is unsupported");
        case SerialError::InvalidByteSize:
            return QStringLiteral("The specified byte size is invalid");
        case SerialError::DefaultParamsWrong:
            return QStringLiteral("The default parameters are in error");
        case SerialError::HardwareLocked:
            return QStringLiteral("The hardware is not available (locked by another device)");
        case SerialError::CannotAllocateQueues:
            return QStringLiteral("The function cannot allocate the queues");
        case SerialError::ChooseBaudFirst:
            return QStringLiteral("串口还没打开，先选好波特率！");
        case SerialError::AlreadyOpen:
            return QStringLiteral("The device is already open");
        case SerialError::NotificationFailed:
            return QStringLiteral("Could not enable comm notification");
        case SerialError::CannotSetState:
            return QStringLiteral("Could not set comm state");
        case SerialError::CannotSetEventMask:
            return QStringLiteral("Could not set comm event mask");
        case SerialError::PortNotOpen:
            return QStringLiteral("串口尚未打开!");
        case SerialError::DeviceBusy:
            return QStringLiteral("Device busy");
        case SerialError::ReadFailed:
            return QStringLiteral("Error reading comm device");
        case SerialError::PermissionDenied: {
            // A path is used when known; otherwise the port list entry stands in its place.
            const QString device = devicePath.isEmpty() ? portListText : devicePath;
            const QString cause = QStringLiteral("无权打开串口") + device +
                                  QStringLiteral("：当前用户没有读写该设备的权限，");
            if (accessGroup.isEmpty()) {
                // With no group known, the message falls back to suggesting dialout.
                return cause + QStringLiteral("请将用户加入 dialout 组后重新登录。");
            }
            // Both %1 markers take the group, so "uucp" appears in the sentence and in the usermod
            // command.
            return cause +
                   QStringLiteral("请将用户加入 %1 组后重新登录（sudo usermod -aG %1 $USER）。")
                       .arg(accessGroup);
        }
        case SerialError::WriteFailed: {
            const QString device = devicePath.isEmpty() ? portListText : devicePath;
            return QStringLiteral("串口") + device +
                   QStringLiteral("写入失败：设备已断开或不再接收数据。");
        }
        case SerialError::PortClosed:
            return QStringLiteral("串口关闭，先选择串口");
        case SerialError::NotASerialPort: {
            const QString device = devicePath.isEmpty() ? portListText : devicePath;
            return device + QStringLiteral(" 不是串口设备");
        }
        case SerialError::AddressMalformed: {
            // The address is parsed again only to get the problem text; if it parses without a
            // problem, the generic "无法识别" is shown.
            const auto parsed = ParseNetworkAddress(devicePath);
            const auto* problem = std::get_if<AddressProblem>(&parsed);
            return QStringLiteral("网络串口地址") + devicePath + QStringLiteral("有误：") +
                   (problem ? problem->what : QStringLiteral("无法识别"));
        }
        case SerialError::HostNotFound:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral("连接失败：找不到该主机（主机名无法解析）。");
        case SerialError::ConnectionRefused:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral("连接失败：服务器拒绝连接（该端口上没有服务）。");
        case SerialError::HostUnreachable:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral("连接失败：%1 秒内无法连通（主机不可达或被防火墙阻挡）。")
                       .arg(kNetworkConnectTimeoutMs / 1000);
        case SerialError::ConnectionDropped:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral("连接中断：服务器关闭了连接。");
        case SerialError::SettingRefused:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral(
                       "的服务器拒绝了线路设置（波特率、8 位数据、无校验、1 位停止、无流控）。");
        case SerialError::ServerSilent:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral("的服务器在 %1 秒内没有应答线路设置（不是 RFC 2217 服务？）。")
                       .arg(kNetworkConnectTimeoutMs / 1000);
        case SerialError::NetworkUnreachable:
            // ZoneHint goes inside the closing parenthesis and adds nothing unless the address has
            // a zone.
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral("连接失败：网络不可达（本机没有通往该地址的路由") +
                   ZoneHint(devicePath) + QStringLiteral("）。");
        case SerialError::SubnegotiationTooLong:
            return QStringLiteral("网络串口") + devicePath +
                   QStringLiteral(
                       "的服务器发来超过 %1 字节的 Telnet 子协商（不是 RFC 2217 "
                       "服务？），连接已断开。")
                       .arg(telnet::kMaxSubnegotiationBytes);
    }
    // Reached for numbers the switch does not name, such as 8017, which returns "8017".
    return QString::number(code);
}

}  // namespace zimu
