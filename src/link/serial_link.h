#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "link/clock.h"
#include "link/port_map.h"
#include "link/serial_error.h"
#include "link/serial_port.h"

namespace zimu {

class Operator;

// The program's one channel to the caption machines. The port is closed between
// transactions: every operation brackets its frames with OpenPort / ClosePort.
// The link drains the driver into its own input queue (at least 32767 bytes) so
// that long replies are counted and read whole although a terminal buffers ~4 KB.
// Every pause, time-out and line time runs on the link's clock (real by default).
class SerialLink {
  public:
    static constexpr int kMinInputQueueSize = 32767;
    static constexpr int kPieceSize = 64;
    // Sends longer than this report their progress through the Operator.
    static constexpr int kProgressFromBytes = 1024;

    // clock must outlive the link; tests pass a virtual one.
    SerialLink(std::unique_ptr<SerialPort> port, Operator& op, Clock& clock = RealClock());
    ~SerialLink();

    // The clock the link's pauses and waits run on, for pauses that belong to them.
    Clock& clock() const { return clock_; }

    // Port choice: 0 = "关闭", 1-18 = COM1-COM18 through the port map.
    void setPortMap(const PortMap& map);
    const PortMap& portMap() const { return portMap_; }
    void setPortNumber(int portNumber);
    int portNumber() const { return portNumber_; }
    // A device path that replaces the port map (zimu-cli --device); empty to drop it.
    void setDevicePath(const QString& path);
    QString devicePath() const;
    // "COM3" (or the device path when one is set): the port list's text for messages.
    QString portListText() const;

    // Line settings "RATE,N,8,1"; a rate outside the baud table is refused (false).
    bool setLineSettings(const QString& settings);
    QString lineSettings() const;
    bool setBaudRate(int baudRate);
    int baudRate() const { return baudRate_; }

    bool isOpen() const;

    // Opens when closed, then pauses 5 ms; already open: nothing. A failure is
    // shown by ShowSerialError and returned (None on success).
    SerialError OpenPort();
    // Opens when closed, no pause; a failure is shown and returned.
    SerialError TryOpenPort();
    // Pauses 100 ms, closes, pauses 5 ms. Reports nothing, except a line that failed
    // after bytes no reply has confirmed (a network server that reset the connection
    // without reading them): that is shown, once per open, and returned.
    SerialError ClosePort();
    // After writes that no device answers: a failure the port has found on its own
    // (a reset connection) is shown, once per open, and returned; None otherwise.
    SerialError checkLine();

    // 2 ms pause, pieces of at most 64 bytes with 2 ms between them (none after
    // the last), 2 ms pause. A failure (port not open, line gone) is shown and returned.
    SerialError SendBytes(const QByteArray& bytes);
    // The whole sequence in one write, no pauses.
    SerialError WriteBytes(const QByteArray& bytes);
    // Lets the user interface run until the output has left: the driver's queue is
    // empty and the bytes written have had their time on the line at the current rate
    // (a pseudo-terminal reports no queue). Gives up after twice that time plus 1 s.
    void WaitSent();

    // Waits for exactly n bytes (1-32000), starting once the output has left
    // (WaitSent). The time-out restarts after each growth of the input queue, so a
    // reply whose every gap stays within it is never cut (at worst n x (T + 1 ms));
    // more than n bytes end the wait at once. Returns the bytes, or nothing (input
    // cleared) when they did not come in time or n is below 1.
    std::optional<QByteArray> WaitReply(int n, int timeoutMs);
    // The first n bytes of a reply that is read in parts (a head that gives the
    // length of the rest): waits as WaitReply until at least n bytes have arrived,
    // returns the first n and leaves the rest waiting for the next wait. Nothing
    // (input cleared) when fewer came in time or n is below 1.
    std::optional<QByteArray> WaitReplyPart(int n, int timeoutMs);

    // A whole reply that brought more bytes than it can have: answers of several
    // devices at once, or noise. The last one since the link was made, if any.
    struct ReplyOverflow {
        int expected = 0;
        int received = 0;
    };
    std::optional<ReplyOverflow> lastReplyOverflow() const { return lastOverflow_; }
    // How many waits have ended on such a surplus since the link was made: a front
    // that runs many operations on one link tells which of them met one.
    int replyOverflowCount() const { return overflowCount_; }

    // Bytes waiting (drained from the driver into the link's queue first).
    int InBufferCount();
    void clearInput();
    void setInputQueueSize(int bytes);
    int inputQueueSize() const { return inputQueueSize_; }

    // Shows the message of code (title "警告！", error icon) through the Operator,
    // then tells the error handler (the window resets the port list on 8002). With
    // the port's path in messages on (the window, zimu-cli), a message that does not
    // name the device file gets it after it: "该串口不存在！（/dev/ttyS4）".
    void setPathInErrorMessages(bool on) { pathInErrors_ = on; }
    void ShowSerialError(SerialError code);
    void setSerialErrorHandler(std::function<void(SerialError)> handler);

  private:
    using Instant = std::chrono::microseconds;
    // A whole reply (exactly n bytes) or the first part of one (n bytes, the rest kept).
    enum class ReplyEnd { Whole, Part };

    std::optional<QByteArray> awaitReply(int n, int timeoutMs, ReplyEnd end);

    SerialError open(bool pauseAfter);
    // ShowSerialError, but a failure the port found on its own only once per open.
    void showLineFailure(SerialError code);
    void drainInput();
    // Notes that count bytes went to the driver at writeStart: they are on the line
    // until lineFreeAt_.
    void noteWritten(qsizetype count, Instant writeStart);
    // Whole milliseconds from now until t on the link's clock (rounded up; negative when past).
    qint64 msUntil(Instant t) const;
    // Milliseconds that count bytes take on the line at the current rate (rounded up).
    qint64 lineTimeMs(qsizetype count) const;

    std::unique_ptr<SerialPort> port_;
    Operator& operator_;
    Clock& clock_;
    PortMap portMap_;
    int portNumber_ = 1;
    QString devicePathOverride_;
    int baudRate_ = 115200;
    int inputQueueSize_ = kMinInputQueueSize;
    QByteArray inputQueue_;
    Instant lineFreeAt_{};
    std::function<void(SerialError)> errorHandler_;
    std::optional<ReplyOverflow> lastOverflow_;
    int overflowCount_ = 0;
    bool pathInErrors_ = false;
    bool lineFailureShown_ = false;
    // Bytes written since the last reply: a line failure at close may have lost them.
    bool unconfirmedWrite_ = false;
};

// Blocking pause of the calling thread on the real clock.
void PauseMs(int milliseconds);

}  // namespace zimu
