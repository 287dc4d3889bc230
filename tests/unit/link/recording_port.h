#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <deque>
#include <vector>

#include "link/serial_port.h"
#include "virtual_clock.h"

namespace zimu::test {

// A SerialPort that records what the link asks of it, for exact write pieces and
// pauses, and plays a device whose answers arrive at set times on a virtual clock.
// Its waits move that clock: a wait for input ends when the next answer arrives or
// when its time-out has passed, whichever comes first. No line behind it; the link
// on a real pseudo-terminal is tested in serial_link_pty_test.cpp.
class RecordingPort : public SerialPort {
  public:
    using Instant = std::chrono::microseconds;
    struct Write {
        QByteArray bytes;
        Instant at;
    };

    explicit RecordingPort(VirtualClock& clock) : clock_(clock) {}

    // The device sends bytes atMs milliseconds after the clock's start.
    void answerAt(int atMs, const QByteArray& bytes) {
        const Instant at = std::chrono::milliseconds(atMs);
        auto place = arrivals_.begin();
        while (place != arrivals_.end() && place->at <= at) {
            ++place;
        }
        arrivals_.insert(place, {bytes, at});
    }
    // The line fails on its own atMs after the clock's start (a server that hangs up).
    void failAt(int atMs, SerialError error) {
        failureAt_ = std::chrono::milliseconds(atMs);
        failure_ = error;
    }
    SerialError lineFailure() const override {
        return clock_.now() >= failureAt_ ? failure_ : SerialError::None;
    }
    // Answers still to come (the device is still talking).
    int answersToCome() const { return static_cast<int>(arrivals_.size()); }

    SerialError open(const QString& devicePath, int baudRate) override {
        openedPaths.push_back(devicePath);
        openedRates.push_back(baudRate);
        if (openResult == SerialError::None) {
            open_ = true;
            clearInput();  // as a fresh open of a terminal does
        }
        return openResult;
    }
    void close() override {
        ++closes;
        closedAt.push_back(clock_.now());
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    SerialError setBaudRate(int baudRate) override {
        rateChanges.push_back(baudRate);
        return SerialError::None;
    }
    SerialError write(const QByteArray& bytes) override {
        if (writeResult != SerialError::None) {
            return writeResult;
        }
        writes.push_back({bytes, clock_.now()});
        return SerialError::None;
    }
    int outputQueueCount() const override {
        if (stuckOutputQueue > 0) {
            return stuckOutputQueue;
        }
        if (outputQueue.empty()) {
            return 0;
        }
        const int count = outputQueue.front();
        outputQueue.pop_front();
        return count;
    }
    int inputCount() const override {
        deliver();
        return static_cast<int>(input_.size());
    }
    QByteArray readAll(qsizetype maxBytes) override {
        deliver();
        pushOn();  // a read passes on what waits in the kernel, as n_tty does
        QByteArray bytes = input_.left(maxBytes);
        input_.remove(0, bytes.size());
        return bytes;
    }
    void clearInput() override {
        deliver();
        input_.clear();
        notPushedOn_.clear();
    }
    bool waitForInput(int timeoutMs) override {
        ++inputWaits;
        deliver();
        pushOn();
        if (!input_.isEmpty()) {
            return true;
        }
        Instant limit = clock_.now() + std::chrono::milliseconds(timeoutMs);
        if (failure_ != SerialError::None && failureAt_ < limit) {
            limit = std::max(failureAt_, clock_.now());  // a hang-up ends the poll
        }
        // Like a pseudo-terminal, a poll sees what lands before it gives up; what lands
        // at that very moment waits unseen for the next look.
        const bool seen =
            !arrivals_.empty() && (arrivals_.front().at < limit ||
                                   (!countsOnlyPushedOn && arrivals_.front().at == limit));
        if (seen) {
            clock_.advanceTo(arrivals_.front().at);
            deliver();
            pushOn();
            return true;
        }
        clock_.advanceTo(limit);
        deliver();
        return false;
    }
    void waitForOutput(int timeoutMs) override {
        ++outputWaits;
        clock_.sleepMs(timeoutMs);
    }

    SerialError openResult = SerialError::None;
    SerialError writeResult = SerialError::None;
    std::vector<QString> openedPaths;
    std::vector<int> openedRates;
    std::vector<int> rateChanges;
    std::vector<Write> writes;
    mutable std::deque<int> outputQueue;  // successive TIOCOUTQ answers
    int stuckOutputQueue = 0;             // a queue that never drains, when above 0
    // As a pseudo-terminal's input: what arrives waits in the kernel until a poll or a
    // read passes it on to the line discipline; only then does the count (FIONREAD)
    // include it. A busy machine passes it on late, so it may wait there a while.
    bool countsOnlyPushedOn = false;
    int closes = 0;
    std::vector<Instant> closedAt;
    int outputWaits = 0;
    int inputWaits = 0;

  private:
    Instant failureAt_ = Instant::max();
    SerialError failure_ = SerialError::None;
    // What has arrived by now moves from the script into the driver's input (or, for
    // a port that counts only what was passed on, into the kernel's waiting bytes).
    void deliver() const {
        while (!arrivals_.empty() && arrivals_.front().at <= clock_.now()) {
            (countsOnlyPushedOn ? notPushedOn_ : input_) += arrivals_.front().bytes;
            arrivals_.pop_front();
        }
    }
    void pushOn() const {
        input_ += notPushedOn_;
        notPushedOn_.clear();
    }

    VirtualClock& clock_;
    bool open_ = false;
    mutable std::deque<Write> arrivals_;
    mutable QByteArray input_;
    mutable QByteArray notPushedOn_;
};

}  // namespace zimu::test
