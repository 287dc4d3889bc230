// A line that floods the port (a pseudo-terminal, a USB adapter or a network port can
// deliver far faster than the device's rate): the link takes no more from the driver
// than its input queue holds, and the wait fails at once as answers that collided.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include "link/serial_link.h"
#include "pty_pair.h"
#include "recording_operator.h"

namespace zimu {
namespace {

// The real port underneath, counting what the link reads from the driver.
class CountingPort : public SerialPort {
  public:
    explicit CountingPort(std::unique_ptr<SerialPort> port) : port_(std::move(port)) {}

    SerialError open(const QString& devicePath, int baudRate) override {
        return port_->open(devicePath, baudRate);
    }
    void close() override { port_->close(); }
    bool isOpen() const override { return port_->isOpen(); }
    SerialError setBaudRate(int baudRate) override { return port_->setBaudRate(baudRate); }
    SerialError write(const QByteArray& bytes) override { return port_->write(bytes); }
    int outputQueueCount() const override { return port_->outputQueueCount(); }
    int inputCount() const override { return port_->inputCount(); }
    QByteArray readAll(qsizetype maxBytes) override {
        QByteArray bytes = port_->readAll(maxBytes);
        bytesRead += bytes.size();
        largestAsked = std::max(largestAsked, maxBytes);
        return bytes;
    }
    void clearInput() override { port_->clearInput(); }
    bool waitForInput(int timeoutMs) override { return port_->waitForInput(timeoutMs); }
    void waitForOutput(int timeoutMs) override { port_->waitForOutput(timeoutMs); }

    qsizetype bytesRead = 0;
    qsizetype largestAsked = 0;

  private:
    std::unique_ptr<SerialPort> port_;
};

// Two threads that write 64 KiB chunks into the master as fast as it takes them.
class Flood {
  public:
    explicit Flood(int masterFd) {
        for (int i = 0; i < 2; ++i) {
            writers_.emplace_back([this, masterFd] {
                const QByteArray chunk(64 * 1024, '\x55');
                while (!stop_) {
                    if (::write(masterFd, chunk.constData(), chunk.size()) < 0 && errno == EAGAIN) {
                        pollfd p{masterFd, POLLOUT, 0};
                        ::poll(&p, 1, 5);
                    }
                }
            });
        }
    }
    ~Flood() {
        stop_ = true;
        for (std::thread& writer : writers_) {
            writer.join();
        }
    }

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> writers_;
};

TEST(FloodingLine, WaitTakesNoMoreThanTheQueueHoldsAndFailsAsACollision) {
    test::PtyPair pty;
    test::RecordingOperator op;
    auto owned = std::make_unique<CountingPort>(MakePosixSerialPort());
    CountingPort* port = owned.get();
    SerialLink link(std::move(owned), op);
    link.setDevicePath(pty.slavePath());
    ASSERT_EQ(link.OpenPort(), SerialError::None);
    {
        Flood flood(pty.masterFd());
        // Half a reply head, a whole one, and the production read's raised queue.
        struct Case {
            int queueSize;
            int replyLength;
        };
        for (const Case c : {Case{32767, 3}, Case{32767, 32000}, Case{65535, 32000}}) {
            SCOPED_TRACE(c.queueSize);
            SCOPED_TRACE(c.replyLength);
            link.setInputQueueSize(c.queueSize);
            port->bytesRead = 0;
            EXPECT_EQ(link.WaitReply(c.replyLength, 1000), std::nullopt);
            EXPECT_GT(port->bytesRead, c.replyLength) << "the flood reached the link";
            EXPECT_LE(port->bytesRead, c.queueSize);
            EXPECT_LE(port->largestAsked, c.queueSize);
        }
    }
    link.ClosePort();
    EXPECT_TRUE(op.shown.empty()) << op.messages().join(" | ").toStdString();
}

}  // namespace
}  // namespace zimu
