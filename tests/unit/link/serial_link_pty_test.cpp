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

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

QByteArray pattern(int n) {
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
    SerialLinkPtyTest() : link(makePosixSerialPort(), op) {
        link.setPortMap(PortMap::fromLines({"COM5=" + pty.slavePath()}));
        link.setPortNumber(5);
    }
    void SetUp() override { ASSERT_EQ(link.OpenPort(), SerialError::None); }
    void TearDown() override {
        if (device.joinable()) {
            device.join();
        }
        link.ClosePort();
        EXPECT_TRUE(op.shown.empty()) << op.messages().join(" | ").toStdString();
    }
    // The device answers bytes after delayMs, from its own thread.
    void answerLater(int delayMs, const QByteArray& bytes) {
        device = std::thread([this, delayMs, bytes] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            pty.write(bytes);
        });
    }

    test::PtyPair pty;
    test::RecordingOperator op;
    SerialLink link;
    std::thread device;
};

TEST_F(SerialLinkPtyTest, ReplyAfter300msIsReturnedAsBytes) {
    const auto start = Clock::now();
    answerLater(300, QByteArray::fromHex("88"));
    EXPECT_EQ(link.WaitReply(1, 1000), QByteArray::fromHex("88"));
    EXPECT_GE(msSince(start), 290.0);
    EXPECT_LT(msSince(start), 1000.0);
}

TEST_F(SerialLinkPtyTest, SilenceGivesNothingAfterTheTimeout) {
    const auto start = Clock::now();
    EXPECT_EQ(link.WaitReply(1, 300), std::nullopt);
    EXPECT_GE(msSince(start), 300.0);
    EXPECT_LT(msSince(start), 800.0);
}

TEST_F(SerialLinkPtyTest, StaleByteSpoilsTheNextReply) {
    pty.write(QByteArray::fromHex("11"));
    answerLater(100, QByteArray::fromHex("0588"));
    EXPECT_EQ(link.WaitReply(2, 300), std::nullopt);
    EXPECT_EQ(link.InBufferCount(), 0);
}

TEST_F(SerialLinkPtyTest, RepliesOfSeveralBytesComeBackInOrder) {
    answerLater(10, QByteArray::fromHex("0A"));
    EXPECT_EQ(link.WaitReply(1, 500), QByteArray::fromHex("0A"));
    device.join();
    answerLater(10, QByteArray::fromHex("05A0"));
    EXPECT_EQ(link.WaitReply(2, 500), QByteArray::fromHex("05A0"));
}

// A reply read in parts: its head, then the rest, whether they arrive together or
// one after the other.
TEST_F(SerialLinkPtyTest, ReplyReadInPartsKeepsTheRestForTheNextWait) {
    answerLater(20, QByteArray::fromHex("0003AABBCC"));
    EXPECT_EQ(link.WaitReplyPart(2, 500), QByteArray::fromHex("0003"));
    EXPECT_EQ(link.WaitReply(3, 500), QByteArray::fromHex("AABBCC"));
    device.join();

    device = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty.write(QByteArray::fromHex("0002"));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pty.write(QByteArray::fromHex("DDEE"));
    });
    EXPECT_EQ(link.WaitReplyPart(2, 500), QByteArray::fromHex("0002"));
    EXPECT_EQ(link.WaitReply(2, 500), QByteArray::fromHex("DDEE"));
}

TEST_F(SerialLinkPtyTest, NoBytesAskedForGivesNothingAndClearsTheInput) {
    pty.write(QByteArray::fromHex("11"));
    EXPECT_EQ(link.WaitReply(0, 100), std::nullopt);
    EXPECT_EQ(link.InBufferCount(), 0);
}

TEST_F(SerialLinkPtyTest, LongReplyIsCountedAndReadWhole) {
    // Far more than the terminal buffers (about 4 KB): the link must keep draining.
    const QByteArray reply = pattern(32000);
    answerLater(50, reply);
    const auto received = link.WaitReply(32000, 2000);
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->startsWith(QByteArray::fromHex("00070E151C232A31")));
    EXPECT_EQ(*received, reply);
}

TEST_F(SerialLinkPtyTest, LargeSendReachesASlowReaderWholeAndInOrder) {
    const QByteArray data = pattern(60 * 1024);
    QByteArray received;
    // Starts late and reads slower than the link writes, so the terminal's queue
    // (about 20 KB) fills and the writes have to wait for room.
    device = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        QElapsedTimer timer;
        timer.start();
        while (received.size() < data.size() && timer.elapsed() < 20000) {
            received += pty.read(128, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    EXPECT_EQ(link.SendBytes(data), SerialError::None);
    device.join();
    ASSERT_EQ(received.size(), data.size());
    EXPECT_TRUE(received == data);
}

TEST_F(SerialLinkPtyTest, TimeoutStartsWhenTheOutputHasLeft) {
    // 960 bytes take 1000 ms at 9600 bit/s; a pseudo-terminal takes them at once and
    // reports no output queue, so only the line's pace tells when they are out.
    ASSERT_TRUE(link.setBaudRate(9600));
    device = std::thread([&] {
        pty.read(960, 3000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        pty.write(QByteArray::fromHex("5A"));
    });
    EXPECT_EQ(link.WriteBytes(pattern(960)), SerialError::None);
    // Timed from the write, 600 ms would be over before the answer.
    EXPECT_EQ(link.WaitReply(1, 600), QByteArray::fromHex("5A"));
}

TEST_F(SerialLinkPtyTest, FrameArrivesAtTheDevice) {
    EXPECT_EQ(link.SendBytes(QByteArray::fromHex("5A5BFF10")), SerialError::None);
    EXPECT_EQ(link.WriteBytes(QByteArray::fromHex("0A0D")), SerialError::None);
    EXPECT_EQ(pty.read(6, 1000), QByteArray::fromHex("5A5BFF100A0D"));
    link.WaitSent();
}

}  // namespace
}  // namespace zimu
