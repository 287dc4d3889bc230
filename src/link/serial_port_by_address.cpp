/*
 * Picks, at each open, between a termios port and a network serial port by whether the port list's
 * text is a network address, and forwards every other call to whichever port the last open picked.
 * Both ports are made with this object and live as long as it; the choice changes only in open.
 */
#include "link/network_address.h"
#include "link/serial_port.h"

namespace zimu {

namespace {

// Chooses the port underneath on every open, from what the port list names.
class SerialPortByAddress : public SerialPort {
  public:
    SerialError open(const QString& devicePath, int baudRate) override {
        // An open port is not swapped out: if current_ switched away from it, that port could no
        // longer be closed or read through this object.
        if (current_->isOpen()) {
            return SerialError::AlreadyOpen;
        }
        current_ = IsNetworkAddress(devicePath) ? network_.get() : device_.get();
        return current_->open(devicePath, baudRate);
    }
    void close() override { current_->close(); }
    bool isOpen() const override { return current_->isOpen(); }
    SerialError setBaudRate(int baudRate) override { return current_->setBaudRate(baudRate); }
    SerialError write(const QByteArray& bytes) override { return current_->write(bytes); }
    int outputQueueCount() const override { return current_->outputQueueCount(); }
    int inputCount() const override { return current_->inputCount(); }
    QByteArray readAll(qsizetype maxBytes) override { return current_->readAll(maxBytes); }
    void clearInput() override { current_->clearInput(); }
    bool waitForInput(int timeoutMs) override { return current_->waitForInput(timeoutMs); }
    void waitForOutput(int timeoutMs) override { current_->waitForOutput(timeoutMs); }
    SerialError lineFailure() const override { return current_->lineFailure(); }

  private:
    std::unique_ptr<SerialPort> device_ = MakePosixSerialPort();
    std::unique_ptr<SerialPort> network_ = MakeNetworkSerialPort();
    // Until the first open, calls go to the termios port.
    SerialPort* current_ = device_.get();
};

}  // namespace

std::unique_ptr<SerialPort> MakeSerialPort() {
    return std::make_unique<SerialPortByAddress>();
}

}  // namespace zimu
