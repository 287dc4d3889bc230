#pragma once

#include <QString>

namespace zimu {

// Error codes of the serial link: the numbers of the usual serial components, so
// the operator sees the messages they know.
enum class SerialError : int {
    None = 0,
    CharactersSent = 1,
    Eof = 7,
    PortOverrun = 1006,
    ReceiveOverflow = 1008,
    NotValidWhileOpen = 8000,
    TimeoutNotPositive = 8001,
    NoSuchPort = 8002,
    RuntimeOnly = 8003,
    ReadOnlyAtRuntime = 8004,
    PortInUse = 8005,
    InvalidDevice = 8006,
    BaudUnsupported = 8007,
    InvalidByteSize = 8008,
    DefaultParamsWrong = 8009,
    HardwareLocked = 8010,
    CannotAllocateQueues = 8011,
    ChooseBaudFirst = 8012,
    AlreadyOpen = 8013,
    NotificationFailed = 8014,
    CannotSetState = 8015,
    CannotSetEventMask = 8016,
    PortNotOpen = 8018,
    DeviceBusy = 8019,
    ReadFailed = 8020,
    // Beyond the usual table: the port exists but this user may not open it.
    PermissionDenied = 8101,
    // Beyond the usual table: a write failed for another reason (line gone).
    WriteFailed = 8102,
    // Beyond the usual table: the path is a file, a folder, a FIFO or a device that
    // is not a terminal.
    NotASerialPort = 8103,
    // Beyond the usual table: "关闭" is chosen in the port list, so nothing may be sent.
    PortClosed = 8104,
    // Beyond the usual table, for ports behind a network serial server (tcp://,
    // rfc2217://): the address cannot be read; its problem is named in the message.
    AddressMalformed = 8105,
    // The server's host name does not resolve.
    HostNotFound = 8106,
    // Nothing listens on the server's port.
    ConnectionRefused = 8107,
    // No connection within the connect time-out: the host is unreachable or a
    // firewall drops the attempt.
    HostUnreachable = 8108,
    // The server closed or reset the connection in the middle of a transaction.
    ConnectionDropped = 8109,
    // An RFC 2217 server answered a line setting with another value.
    SettingRefused = 8110,
    // An RFC 2217 server did not answer the line settings within the connect time-out.
    ServerSilent = 8111,
    // The connection failed at once: no route to the address (a link-local address
    // on the wrong interface, a network that is down).
    NetworkUnreachable = 8112,
    // An RFC 2217 server sent a subnegotiation longer than any answer can be (or
    // never ended one): the connection is dropped rather than held in memory.
    SubnegotiationTooLong = 8113,
};

// The text ShowSerialError shows for code. portListText is the port list's
// current entry ("COM5"), used by 8005; devicePath names the file for 8101-8103.
// accessGroup is the group that may use the device ("dialout"), named by 8101.
QString SerialErrorMessage(int code, const QString& portListText,
                           const QString& devicePath = QString(),
                           const QString& accessGroup = QString());

}  // namespace zimu
