#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "link/serial_error.h"

namespace zimu {

// One serial device, raw 8N1 without flow control. The link (SerialLink) is the
// only user; tests may put a recording port underneath it.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens the device exclusively and discards the input it already holds: a device
    // held by another program gives PortInUse, a missing one NoSuchPort, one this user
    // may not open PermissionDenied, a path that is no terminal NotASerialPort.
    virtual SerialError open(const QString& devicePath, int baudRate) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual SerialError setBaudRate(int baudRate) = 0;

    // Hands every byte to the driver; waits (poll) while the driver's queue is full.
    // Never drops bytes: returns an error only when the line itself fails.
    virtual SerialError write(const QByteArray& bytes) = 0;

    // Bytes written but not yet on the wire (TIOCOUTQ).
    virtual int outputQueueCount() const = 0;

    // Bytes waiting in the driver (FIONREAD).
    virtual int inputCount() const = 0;
    // What is waiting, but never more than maxBytes: a line that floods the port
    // keeps delivering while it is read, so reading until it is empty may never end.
    virtual QByteArray readAll(qsizetype maxBytes) = 0;
    virtual void clearInput() = 0;

    // Sleeps until input arrives or timeoutMs passes (poll); true when input is waiting.
    virtual bool waitForInput(int timeoutMs) = 0;
    // Sleeps until the driver's output queue may have drained or timeoutMs passes.
    virtual void waitForOutput(int timeoutMs) = 0;

    // A failure the port found on its own while open (a network server that closed
    // the connection or turned us away): waits end with it at once. None for a
    // serial device, whose failures show in open and write.
    virtual SerialError lineFailure() const { return SerialError::None; }
};

// The POSIX termios implementation.
std::unique_ptr<SerialPort> MakePosixSerialPort();

// A port behind a network serial server: opens "tcp://host:port" (raw bytes) and
// "rfc2217://host:port" (Telnet COM-PORT-OPTION: it sets rate, 8N1, no flow control).
std::unique_ptr<SerialPort> MakeNetworkSerialPort();

// The port of the programs: each open picks the network port for an address
// ("scheme://...") and the termios port for a device path.
std::unique_ptr<SerialPort> MakeSerialPort();

}  // namespace zimu
