#include "link/serial_link.h"

#include <chrono>

#include "link/baud_table.h"
#include "link/device_access.h"
#include "operator/operator.h"

namespace zimu {

namespace {

constexpr int kPauseAfterOpenMs = 5;
constexpr int kPauseBeforeCloseMs = 100;
constexpr int kPauseAfterCloseMs = 5;
constexpr int kPiecePauseMs = 2;
// How often WaitSent looks at the output queue while it lets the interface run.
constexpr int kWaitSentPollMs = 10;
// Start, 8 data bits, stop.
constexpr qint64 kBitsPerByte = 10;
// WaitSent's allowance beyond twice the output's own time on the line.
constexpr qint64 kWaitSentSlackMs = 1000;

}  // namespace

void PauseMs(int milliseconds) {
    RealClock().sleepMs(milliseconds);
}

SerialLink::SerialLink(std::unique_ptr<SerialPort> port, Operator& op, Clock& clock)
    : port_(std::move(port)), operator_(op), clock_(clock) {}

SerialLink::~SerialLink() {
    if (port_ && port_->isOpen()) {
        port_->close();
    }
}

void SerialLink::setPortMap(const PortMap& map) {
    portMap_ = map;
}

void SerialLink::setPortNumber(int portNumber) {
    portNumber_ = portNumber;
}

void SerialLink::setDevicePath(const QString& path) {
    devicePathOverride_ = path;
}

QString SerialLink::devicePath() const {
    return devicePathOverride_.isEmpty() ? portMap_.devicePath(portNumber_) : devicePathOverride_;
}

QString SerialLink::portListText() const {
    return devicePathOverride_.isEmpty() ? PortMap::portName(portNumber_) : devicePathOverride_;
}

bool SerialLink::setLineSettings(const QString& settings) {
    const auto rate = BaudRateOfLineSettings(settings);
    return rate && setBaudRate(*rate);
}

QString SerialLink::lineSettings() const {
    return LineSettingsFor(baudRate_);
}

bool SerialLink::setBaudRate(int baudRate) {
    if (!BaudIndexOf(baudRate)) {
        return false;
    }
    baudRate_ = baudRate;
    if (port_->isOpen()) {
        return port_->setBaudRate(baudRate) == SerialError::None;
    }
    return true;
}

bool SerialLink::isOpen() const {
    return port_->isOpen();
}

SerialError SerialLink::open(bool pauseAfter) {
    if (port_->isOpen()) {
        return SerialError::None;
    }
    const QString path = devicePath();
    // Port 0 is "关闭": nothing is opened, whatever was chosen before.
    const SerialError error = portNumber_ == 0 && devicePathOverride_.isEmpty()
                                  ? SerialError::PortClosed
                              : path.isEmpty() ? SerialError::NoSuchPort
                                               : port_->open(path, baudRate_);
    if (error != SerialError::None) {
        ShowSerialError(error);
        return error;
    }
    inputQueue_.clear();
    lineFailureShown_ = false;
    unconfirmedWrite_ = false;
    if (pauseAfter) {
        clock_.sleepMs(kPauseAfterOpenMs);
    }
    return SerialError::None;
}

SerialError SerialLink::OpenPort() {
    return open(true);
}

SerialError SerialLink::TryOpenPort() {
    return open(false);
}

SerialError SerialLink::ClosePort() {
    clock_.sleepMs(kPauseBeforeCloseMs);
    SerialError failure = SerialError::None;
    if (port_->isOpen()) {
        // The pause gave a reset time to arrive; after a reply nothing was at stake.
        if (unconfirmedWrite_) {
            failure = checkLine();
        }
        port_->close();
    }
    unconfirmedWrite_ = false;
    inputQueue_.clear();
    clock_.sleepMs(kPauseAfterCloseMs);
    return failure;
}

SerialError SerialLink::checkLine() {
    const SerialError failure = port_->isOpen() ? port_->lineFailure() : SerialError::None;
    if (failure != SerialError::None) {
        showLineFailure(failure);
    }
    return failure;
}

SerialError SerialLink::SendBytes(const QByteArray& bytes) {
    if (!port_->isOpen()) {
        ShowSerialError(SerialError::PortNotOpen);
        return SerialError::PortNotOpen;
    }
    clock_.sleepMs(kPiecePauseMs);
    // Long sends (pictures, fonts) report their progress piece by piece.
    const bool reportProgress = bytes.size() > kProgressFromBytes;
    const int total = static_cast<int>(bytes.size());
    for (qsizetype p = 0; p < bytes.size(); p += kPieceSize) {
        if (p > 0) {
            clock_.sleepMs(kPiecePauseMs);
        }
        const Instant writeStart = clock_.now();
        const QByteArray piece = bytes.mid(p, kPieceSize);
        const SerialError error = port_->write(piece);
        if (error != SerialError::None) {
            if (reportProgress) {
                operator_.showProgress(total, total);
            }
            showLineFailure(error);
            return error;
        }
        noteWritten(piece.size(), writeStart);
        unconfirmedWrite_ = true;
        if (reportProgress) {
            operator_.showProgress(static_cast<int>(qMin<qsizetype>(p + kPieceSize, total)), total);
        }
    }
    clock_.sleepMs(kPiecePauseMs);
    return SerialError::None;
}

SerialError SerialLink::WriteBytes(const QByteArray& bytes) {
    if (!port_->isOpen()) {
        ShowSerialError(SerialError::PortNotOpen);
        return SerialError::PortNotOpen;
    }
    const Instant writeStart = clock_.now();
    const SerialError error = port_->write(bytes);
    if (error != SerialError::None) {
        showLineFailure(error);
        return error;
    }
    noteWritten(bytes.size(), writeStart);
    unconfirmedWrite_ = true;
    return SerialError::None;
}

void SerialLink::WaitSent() {
    // A driver whose queue never empties (a line that stopped) must not hold us forever.
    std::optional<Instant> giveUpAt;
    for (;;) {
        const int queued = port_->outputQueueCount();
        const qint64 onLineMs = msUntil(lineFreeAt_);
        if ((queued <= 0 && onLineMs <= 0) || port_->lineFailure() != SerialError::None) {
            return;
        }
        const Instant now = clock_.now();
        if (!giveUpAt) {
            const qint64 pendingMs = qMax(onLineMs, lineTimeMs(queued));
            giveUpAt = now + std::chrono::milliseconds(2 * pendingMs + kWaitSentSlackMs);
        } else if (now >= *giveUpAt) {
            return;
        }
        operator_.processEvents();
        if (queued > 0) {
            port_->waitForOutput(kWaitSentPollMs);
        } else {
            clock_.sleepMs(static_cast<int>(qMin<qint64>(onLineMs, kWaitSentPollMs)));
        }
    }
}

std::optional<QByteArray> SerialLink::WaitReply(int n, int timeoutMs) {
    return awaitReply(n, timeoutMs, ReplyEnd::Whole);
}

std::optional<QByteArray> SerialLink::WaitReplyPart(int n, int timeoutMs) {
    return awaitReply(n, timeoutMs, ReplyEnd::Part);
}

std::optional<QByteArray> SerialLink::awaitReply(int n, int timeoutMs, ReplyEnd end) {
    if (n < 1) {
        clearInput();
        return std::nullopt;
    }
    // The time-out measures the device, not the line: it starts once our bytes are out.
    WaitSent();
    // No overall limit: with the time-out restarting on growth the wait ends by the
    // n-th byte (at most n x T), and more than n bytes (a flood, babble) end it at once.
    int remembered = 0;
    Instant lastGrowth = clock_.now();
    for (;;) {
        // The look is timed before the read: an answer that is waiting when the
        // time-out is reached is read, not cleared away with the input.
        const Instant lookedAt = clock_.now();
        drainInput();
        const int waiting = static_cast<int>(inputQueue_.size());
        if (end == ReplyEnd::Part && waiting >= n) {
            // The rest belongs to the next part of the reply.
            QByteArray part = inputQueue_.left(n);
            inputQueue_.remove(0, n);
            unconfirmedWrite_ = false;
            return part;
        }
        if (waiting == n) {
            QByteArray reply = inputQueue_;
            inputQueue_.clear();
            port_->clearInput();
            unconfirmedWrite_ = false;
            return reply;
        }
        if (const SerialError failure = port_->lineFailure();
            failure != SerialError::None && (waiting < n || failure == SerialError::PortInUse)) {
            // The server hung up: no more bytes can come, so the wait ends now.
            showLineFailure(failure);
            clearInput();
            return std::nullopt;
        }
        if (waiting > n) {
            // More than the reply can be: answers collided, or noise. No wait mends it.
            lastOverflow_ = ReplyOverflow{n, waiting};
            ++overflowCount_;
            clearInput();
            return std::nullopt;
        }
        if (waiting > remembered) {
            // One step per check: the time-out restarts after each check that sees growth.
            ++remembered;
            lastGrowth = clock_.now();
            continue;
        }
        const qint64 elapsed =
            std::chrono::floor<std::chrono::milliseconds>(lookedAt - lastGrowth).count();
        if (elapsed > timeoutMs) {
            clearInput();
            return std::nullopt;
        }
        // Sleep until bytes arrive or the time-out is just past, instead of spinning.
        port_->waitForInput(static_cast<int>(timeoutMs - elapsed + 1));
    }
}

int SerialLink::InBufferCount() {
    drainInput();
    return static_cast<int>(inputQueue_.size());
}

void SerialLink::clearInput() {
    port_->clearInput();
    inputQueue_.clear();
}

void SerialLink::setInputQueueSize(int bytes) {
    inputQueueSize_ = qMax(bytes, kMinInputQueueSize);
}

void SerialLink::noteWritten(qsizetype count, Instant writeStart) {
    // Bytes leave no sooner than the line frees up from the previous ones.
    const auto from = qMax(lineFreeAt_, writeStart);
    const qint64 microseconds = static_cast<qint64>(count) * kBitsPerByte * 1'000'000 / baudRate_;
    lineFreeAt_ = from + std::chrono::microseconds(microseconds);
}

qint64 SerialLink::msUntil(Instant t) const {
    return std::chrono::ceil<std::chrono::milliseconds>(t - clock_.now()).count();
}

qint64 SerialLink::lineTimeMs(qsizetype count) const {
    const qint64 bitsByMs = static_cast<qint64>(count) * kBitsPerByte * 1000;
    return (bitsByMs + baudRate_ - 1) / baudRate_;
}

void SerialLink::drainInput() {
    if (!port_->isOpen()) {
        return;
    }
    // A read, not the driver's count first: a pseudo-terminal counts (FIONREAD) only
    // what the kernel has passed on to the line discipline, which it does from a work
    // queue that a busy machine runs late, while a read passes it on at once.
    // Like a driver's full buffer, the queue takes no more than it holds; the rest
    // stays in the driver (a flood ends the wait as more than the reply at once).
    const qsizetype room = inputQueueSize_ - inputQueue_.size();
    if (room > 0) {
        inputQueue_.append(port_->readAll(room));
    }
}

void SerialLink::showLineFailure(SerialError code) {
    // A dropped connection fails the wait and every later write of the transaction:
    // the operator hears of it once.
    const bool lineFailure = code == port_->lineFailure();
    if (lineFailure && lineFailureShown_) {
        return;
    }
    if (lineFailure) {
        lineFailureShown_ = true;
    }
    ShowSerialError(code);
}

void SerialLink::ShowSerialError(SerialError code) {
    if (code == SerialError::None) {
        return;
    }
    const QString path = devicePath();
    // The group that may use the device, from the device's own group.
    const QString group =
        code == SerialError::PermissionDenied ? DeviceAccessGroup(path) : QString();
    QString message = SerialErrorMessage(static_cast<int>(code), portListText(), path, group);
    if (pathInErrors_ && !path.isEmpty() && !message.contains(path)) {
        // "COM5" alone does not say which file failed to open.
        message += QStringLiteral("（") + path + QStringLiteral("）");
    }
    // A COM entry whose PORTS.TXT line was refused has no path: say which line and why.
    const QString refusal =
        devicePathOverride_.isEmpty() ? portMap_.refusal(portNumber_) : QString();
    if (!refusal.isEmpty()) {
        message += QStringLiteral("（") + refusal + QStringLiteral("）");
    }
    operator_.message(message, QStringLiteral("警告！"), Operator::Icon::Error);
    if (errorHandler_) {
        errorHandler_(code);
    }
}

void SerialLink::setSerialErrorHandler(std::function<void(SerialError)> handler) {
    errorHandler_ = std::move(handler);
}

}  // namespace zimu
