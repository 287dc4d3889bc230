#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "link/serial_link.h"
#include "pty_pair.h"
#include "recording_operator.h"

namespace zimu {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

QByteArray Pattern(int n) {
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    }
    return bytes;
}

// The link on a real pseudo-terminal, on the real clock; the test plays the device on
// the master. These are the smoke tests of the real line: the exact pauses and
// time-outs are asserted on a virtual clock in serial_link_wait_test.cpp.
class SerialLinkPtyTest : public ::testing::Test {
  protected:
    SerialLinkPtyTest() : link_(MakePosixSerialPort(), op_) {
        link_.setPortMap(PortMap::fromLines({"COM5=" + pty_.slavePath()}));
        link_.setPortNumber(5);
    }
    void SetUp() override { ASSERT_EQ(link_.OpenPort(), SerialError::None); }
    void TearDown() override {
        if (device_.joinable()) {
            device_.join();
        }
        link_.ClosePort();
        EXPECT_TRUE(op_.shown.empty()) << op_.messages().join(" | ").toStdString();
    }
    // The device answers bytes after delayMs, from its own thread.
    void answerLater(int delayMs, const QByteArray& bytes) {
        device_ = std::thread([this, delayMs, bytes] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            pty_.write(bytes);
        });
    }

    test::PtyPair pty_;
    test::RecordingOperator op_;
    SerialLink link_;
    std::thread device_;
};

TEST_F(SerialLinkPtyTest, ReplyAfter300msIsReturnedAsBytes) {
    const auto start = Clock::now();
    answerLater(300, QByteArray::fromHex("88"));
    EXPECT_EQ(link_.WaitReply(1, 1000), QByteArray::fromHex("88"));
    EXPECT_GE(MsSince(start), 290.0);
    EXPECT_LT(MsSince(start), 1000.0);
}

TEST_F(SerialLinkPtyTest, SilenceGivesNothingAfterTheTimeout) {
    const auto start = Clock::now();
    EXPECT_EQ(link_.WaitReply(1, 300), std::nullopt);
    EXPECT_GE(MsSince(start), 300.0);
    EXPECT_LT(MsSince(start), 800.0);
}

TEST_F(SerialLinkPtyTest, StaleByteSpoilsTheNextReply) {
    pty_.write(QByteArray::fromHex("11"));
    answerLater(100, QByteArray::fromHex("0588"));
    EXPECT_EQ(link_.WaitReply(2, 300), std::nullopt);
    EXPECT_EQ(link_.InBufferCount(), 0);
}

TEST_F(SerialLinkPtyTest, RepliesOfSeveralBytesComeBackInOrder) {
    answerLater(10, QByteArray::fromHex("0A"));
    EXPECT_EQ(link_.WaitReply(1, 500), QByteArray::fromHex("0A"));
    device_.join();
    answerLater(10, QByteArray::fromHex("05A0"));
    EXPECT_EQ(link_.WaitReply(2, 500), QByteArray::fromHex("05A0"));
}

// A reply read in parts: its head, then the rest, whether they arrive together or
// one after the other.
TEST_F(SerialLinkPtyTest, ReplyReadInPartsKeepsTheRestForTheNextWait) {
    answerLater(20, QByteArray::fromHex("0003AABBCC"));
    EXPECT_EQ(link_.WaitReplyPart(2, 500), QByteArray::fromHex("0003"));
    EXPECT_EQ(link_.WaitReply(3, 500), QByteArray::fromHex("AABBCC"));
    device_.join();

    device_ = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty_.write(QByteArray::fromHex("0002"));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pty_.write(QByteArray::fromHex("DDEE"));
    });
    EXPECT_EQ(link_.WaitReplyPart(2, 500), QByteArray::fromHex("0002"));
    EXPECT_EQ(link_.WaitReply(2, 500), QByteArray::fromHex("DDEE"));
}

TEST_F(SerialLinkPtyTest, NoBytesAskedForGivesNothingAndClearsTheInput) {
    pty_.write(QByteArray::fromHex("11"));
    EXPECT_EQ(link_.WaitReply(0, 100), std::nullopt);
    EXPECT_EQ(link_.InBufferCount(), 0);
}

TEST_F(SerialLinkPtyTest, LongReplyIsCountedAndReadWhole) {
    // Far more than the terminal buffers (about 4 KB): the link must keep draining.
    const QByteArray reply = Pattern(32000);
    answerLater(50, reply);
    const auto received = link_.WaitReply(32000, 2000);
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->startsWith(QByteArray::fromHex("00070E151C232A31")));
    EXPECT_EQ(*received, reply);
}

TEST_F(SerialLinkPtyTest, LargeSendReachesASlowReaderWholeAndInOrder) {
    const QByteArray data = Pattern(60 * 1024);
    QByteArray received;
    // Starts late and reads slower than the link writes, so the terminal's queue
    // (about 20 KB) fills and the writes have to wait for room.
    device_ = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        QElapsedTimer timer;
        timer.start();
        while (received.size() < data.size() && timer.elapsed() < 20000) {
            received += pty_.read(128, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    EXPECT_EQ(link_.SendBytes(data), SerialError::None);
    device_.join();
    ASSERT_EQ(received.size(), data.size());
    EXPECT_TRUE(received == data);
}

TEST_F(SerialLinkPtyTest, TimeoutStartsWhenTheOutputHasLeft) {
    // 960 bytes take 1000 ms at 9600 bit/s; a pseudo-terminal takes them at once and
    // reports no output queue, so only the line's pace tells when they are out.
    ASSERT_TRUE(link_.setBaudRate(9600));
    device_ = std::thread([&] {
        pty_.read(960, 3000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        pty_.write(QByteArray::fromHex("5A"));
    });
    EXPECT_EQ(link_.WriteBytes(Pattern(960)), SerialError::None);
    // Timed from the write, 600 ms would be over before the answer.
    EXPECT_EQ(link_.WaitReply(1, 600), QByteArray::fromHex("5A"));
}

TEST_F(SerialLinkPtyTest, FrameArrivesAtTheDevice) {
    EXPECT_EQ(link_.SendBytes(QByteArray::fromHex("5A5BFF10")), SerialError::None);
    EXPECT_EQ(link_.WriteBytes(QByteArray::fromHex("0A0D")), SerialError::None);
    EXPECT_EQ(pty_.read(6, 1000), QByteArray::fromHex("5A5BFF100A0D"));
    link_.WaitSent();
}

}  // namespace
}  // namespace zimu
