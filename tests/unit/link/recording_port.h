#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <deque>
#include <vector>

#include "link/serial_port.h"

namespace zimu::test {

// A SerialPort that records what the link asks of it, for exact write pieces and
// pauses; no device behind it.
class RecordingPort : public SerialPort {
  public:
    using Clock = std::chrono::steady_clock;
    struct Write {
        QByteArray bytes;
        Clock::time_point at;
    };

    SerialError open(const QString& devicePath, int baudRate) override {
        openedPaths.push_back(devicePath);
        openedRates.push_back(baudRate);
        if (openResult == SerialError::None) {
            open_ = true;
        }
        return openResult;
    }
    void close() override {
        ++closes;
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
        writes.push_back({bytes, Clock::now()});
        return SerialError::None;
    }
    int outputQueueCount() const override {
        if (outputQueue.empty()) {
            return 0;
        }
        const int count = outputQueue.front();
        outputQueue.pop_front();
        return count;
    }
    int inputCount() const override { return 0; }
    QByteArray readAll() override { return {}; }
    void clearInput() override {}
    bool waitForInput(int) override { return false; }
    void waitForOutput(int) override { ++outputWaits; }

    SerialError openResult = SerialError::None;
    SerialError writeResult = SerialError::None;
    std::vector<QString> openedPaths;
    std::vector<int> openedRates;
    std::vector<int> rateChanges;
    std::vector<Write> writes;
    mutable std::deque<int> outputQueue;  // successive TIOCOUTQ answers
    int closes = 0;
    int outputWaits = 0;

  private:
    bool open_ = false;
};

}  // namespace zimu::test
