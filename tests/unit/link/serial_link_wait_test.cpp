// The link's reply waits on a virtual clock: time-outs, their restart, surplus bytes
// and the wait for the output, each to the exact millisecond.
#include <gtest/gtest.h>

#include <memory>

#include "link/serial_link.h"
#include "link/transaction.h"
#include "recording_operator.h"
#include "recording_port.h"
#include "virtual_clock.h"

namespace zimu {
namespace {

using test::MsOf;
using test::RecordingOperator;
using test::RecordingPort;
using test::VirtualClock;

QByteArray Zeros(int n) {
    return QByteArray(n, '\0');
}

class SerialLinkWaitTest : public ::testing::Test {
  protected:
    SerialLinkWaitTest() {
        auto owned = std::make_unique<RecordingPort>(clock_);
        port_ = owned.get();
        link_ = std::make_unique<SerialLink>(std::move(owned), op_, clock_);
        link_->setDevicePath(QStringLiteral("/dev/scripted"));
    }
    void SetUp() override { ASSERT_EQ(link_->TryOpenPort(), SerialError::None); }
    void TearDown() override {
        EXPECT_TRUE(op_.shown.empty()) << op_.messages().join(" | ").toStdString();
    }

    VirtualClock clock_;
    RecordingOperator op_;
    RecordingPort* port_ = nullptr;
    std::unique_ptr<SerialLink> link_;
};

TEST_F(SerialLinkWaitTest, ReplyIsReturnedWhenItArrives) {
    port_->answerAt(300, QByteArray::fromHex("88"));
    EXPECT_EQ(link_->WaitReply(1, 1000), QByteArray::fromHex("88"));
    EXPECT_EQ(clock_.ms(), 300.0);
    EXPECT_EQ(link_->InBufferCount(), 0);
}

// Nothing comes: the wait ends just past the time-out (more than T ms of silence).
TEST_F(SerialLinkWaitTest, SilenceGivesNothingJustPastTheTimeout) {
    struct Case {
        int timeoutMs;
        double endsAtMs;
    };
    const Case cases[] = {{1000, 1001.0}, {300, 301.0}, {0, 1.0}};
    for (const Case& c : cases) {
        const double start = clock_.ms();
        EXPECT_EQ(link_->WaitReply(1, c.timeoutMs), std::nullopt) << c.timeoutMs;
        EXPECT_EQ(clock_.ms() - start, c.endsAtMs) << c.timeoutMs;
    }
    EXPECT_EQ(port_->inputWaits, 3) << "one sleep per wait, never a spin";
}

TEST_F(SerialLinkWaitTest, TimeoutRestartsWithEveryByte) {
    port_->answerAt(150, QByteArray::fromHex("01"));
    port_->answerAt(300, QByteArray::fromHex("02"));
    EXPECT_EQ(link_->WaitReply(3, 500), std::nullopt);
    // 501 ms after the second byte, not after the call.
    EXPECT_EQ(clock_.ms(), 801.0);
    EXPECT_EQ(link_->InBufferCount(), 0);

    // The same bytes complete a two-byte reply at the second one.
    port_->answerAt(950, QByteArray::fromHex("01"));
    port_->answerAt(1400, QByteArray::fromHex("02"));
    EXPECT_EQ(link_->WaitReply(2, 500), QByteArray::fromHex("0102"));
    EXPECT_EQ(clock_.ms(), 1400.0);
}

// More bytes than the reply has end the wait at once, however fast they come.
TEST_F(SerialLinkWaitTest, LineThatSaysTooMuchEndsTheWait) {
    struct Case {
        const char* name;
        QByteArray burst;  // sent every intervalMs from the start, for 6 s
        int intervalMs;
        int bursts;  // 0: until the end of the 6 s
        int replyLength;
        double endsAfterMs;
    };
    const Case cases[] = {
        {"four bytes for three", QByteArray::fromHex("88888888"), 50, 1, 3, 50.0},
        // The second burst makes four.
        {"two bytes every 5 ms for three", QByteArray::fromHex("5555"), 5, 0, 3, 10.0},
        // Twenty bytes at 20 ms, thirty with the next burst.
        {"ten bytes every 10 ms for twenty-five", QByteArray(10, '\x55'), 10, 0, 25, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = clock_.ms();
        for (int n = 1; n * c.intervalMs <= 6000 && (c.bursts == 0 || n <= c.bursts); ++n) {
            port_->answerAt(static_cast<int>(start) + n * c.intervalMs, c.burst);
        }
        EXPECT_EQ(link_->WaitReply(c.replyLength, 1000), std::nullopt);
        EXPECT_EQ(clock_.ms() - start, c.endsAfterMs);
        EXPECT_EQ(link_->InBufferCount(), 0) << "the input is cleared";
        if (c.bursts == 0) {
            EXPECT_GT(port_->answersToCome(), 0) << "the line went quiet before the wait ended";
        }
        // The rest of the talk is over before the next case.
        clock_.sleepMs(6000);
        link_->clearInput();
    }
    // Once the line is quiet again, a reply comes through.
    port_->answerAt(static_cast<int>(clock_.ms()) + 20, QByteArray::fromHex("88"));
    EXPECT_EQ(link_->WaitReply(1, 500), QByteArray::fromHex("88"));
}

TEST_F(SerialLinkWaitTest, ReplyReadInPartsKeepsTheRestForTheNextWait) {
    port_->answerAt(20, QByteArray::fromHex("0003AABBCC"));
    EXPECT_EQ(link_->WaitReplyPart(2, 500), QByteArray::fromHex("0003"));
    EXPECT_EQ(clock_.ms(), 20.0);
    EXPECT_EQ(link_->WaitReply(3, 500), QByteArray::fromHex("AABBCC"));
    EXPECT_EQ(clock_.ms(), 20.0) << "the rest was waiting already";

    port_->answerAt(40, QByteArray::fromHex("0002"));
    port_->answerAt(240, QByteArray::fromHex("DDEE"));
    EXPECT_EQ(link_->WaitReplyPart(2, 500), QByteArray::fromHex("0002"));
    EXPECT_EQ(clock_.ms(), 40.0);
    EXPECT_EQ(link_->WaitReply(2, 500), QByteArray::fromHex("DDEE"));
    EXPECT_EQ(clock_.ms(), 240.0);

    // A head that stops short: nothing, just past the time-out after its last byte.
    port_->answerAt(260, QByteArray::fromHex("01"));
    EXPECT_EQ(link_->WaitReplyPart(3, 300), std::nullopt);
    EXPECT_EQ(clock_.ms(), 561.0);
    EXPECT_EQ(link_->InBufferCount(), 0);
}

// The time-out restarts with every byte, so a reply whose every gap stays inside it
// is never cut, however long it takes in all; a line that keeps talking ends the
// wait with the reply's last byte (the rest is surplus for no one).
TEST_F(SerialLinkWaitTest, ReplyWhoseGapsStayInsideTheTimeoutIsNeverCut) {
    struct Case {
        const char* name;
        int replyLength;
        int gapMs;
        int timeoutMs;
        int bytesSent;
        double endsAfterMs;
    };
    const Case cases[] = {
        {"read-graphic, a byte every 400 ms", 12, 400, 1550, 12, 4800.0},
        {"report body, a byte every 100 ms", 42, 100, 500, 42, 4200.0},
        // A gap of exactly the time-out is still inside it (more than T ends it).
        {"a byte every 1000 ms for a 1000 ms time-out", 6, 1000, 1000, 6, 6000.0},
        {"a byte every 300 ms that never stops", 20, 300, 1000, 30, 6000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int start = static_cast<int>(clock_.ms());
        QByteArray sent;
        for (int i = 1; i <= c.bytesSent; ++i) {
            const QByteArray byte(1, static_cast<char>(i));
            port_->answerAt(start + i * c.gapMs, byte);
            sent += byte;
        }
        EXPECT_EQ(link_->WaitReply(c.replyLength, c.timeoutMs), sent.left(c.replyLength));
        EXPECT_EQ(clock_.ms() - start, c.endsAfterMs);
        clock_.sleepMs(c.bytesSent * c.gapMs);
        link_->clearInput();
    }
}

// The time-out starts once the output has had its time on the line: 960 bytes take
// 1000 ms at 9600 bit/s, and the driver reports no queue (as a pseudo-terminal).
TEST_F(SerialLinkWaitTest, TimeoutStartsWhenTheOutputHasLeft) {
    ASSERT_TRUE(link_->setBaudRate(9600));
    EXPECT_EQ(link_->WriteBytes(Zeros(960)), SerialError::None);
    port_->answerAt(1500, QByteArray::fromHex("5A"));
    // Timed from the write, 600 ms would be over before the answer.
    EXPECT_EQ(link_->WaitReply(1, 600), QByteArray::fromHex("5A"));
    EXPECT_EQ(clock_.ms(), 1500.0);
    EXPECT_EQ(op_.processEventsCalls, 100) << "the interface ran every 10 ms while it left";

    // Silence after a paced send: 2 ms + 15 pieces with 2 ms between + 2 ms of pauses
    // (the pieces leave faster than the line takes them), the line time of 960 bytes
    // from the first write (1000 ms), then the time-out.
    const double start = clock_.ms();
    EXPECT_EQ(link_->SendBytes(Zeros(960)), SerialError::None);
    EXPECT_EQ(clock_.ms() - start, 2.0 + 14 * 2.0 + 2.0);
    EXPECT_EQ(link_->WaitReply(1, 600), std::nullopt);
    EXPECT_EQ(clock_.ms() - start, 2.0 + 1000.0 + 601.0);
}

// A pseudo-terminal counts its input only once the kernel has passed it on, which a
// busy machine does late: an answer that lands as the time-out is reached is still
// read (the wait looks with a read, not with the count), and one that lands later is not.
TEST_F(SerialLinkWaitTest, AnswerWaitingWhenTheTimeoutIsReachedIsRead) {
    port_->countsOnlyPushedOn = true;
    struct Case {
        const char* name;
        int answerAfterMs;
        std::optional<QByteArray> reply;
        double endsAfterMs;
    };
    const Case cases[] = {
        {"well inside the time-out", 40, QByteArray::fromHex("00"), 40.0},
        // More than 100 ms of silence is reached at 101 ms: the answer is there then.
        {"landing as the time-out is reached", 101, QByteArray::fromHex("00"), 101.0},
        {"after the time-out", 102, std::nullopt, 101.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int start = static_cast<int>(clock_.ms());
        port_->answerAt(start + c.answerAfterMs, QByteArray::fromHex("00"));
        EXPECT_EQ(link_->WaitReply(1, 100), c.reply);
        EXPECT_EQ(clock_.ms() - start, c.endsAfterMs);
        EXPECT_EQ(link_->InBufferCount(), 0);
        clock_.sleepMs(200);
        link_->clearInput();
    }
}

// A whole transaction against a silent device: open pause, paced send, time-out, and
// the close pauses, on the link's clock.
TEST_F(SerialLinkWaitTest, TransactionRunsOnTheLinksClock) {
    link_->ClosePort();
    const double start = clock_.ms();
    EXPECT_EQ(Exchange(*link_, QByteArray::fromHex("5A5BFF12"), 1, 1000), std::nullopt);
    // 5 (open) + 2 + 2 (send) + 1001 (time-out) + 100 (before the close) + 5 (after).
    EXPECT_EQ(clock_.ms() - start, 1115.0);
    ASSERT_EQ(port_->closedAt.size(), 2u);
    EXPECT_EQ(MsOf(port_->closedAt[1]) - start, 1110.0);

    // The device answers 40 ms after the frame went out.
    const double again = clock_.ms();
    port_->answerAt(static_cast<int>(again) + 9 + 40, QByteArray::fromHex("88"));
    const auto reply = Exchange(*link_, QByteArray::fromHex("5A5BFF12"), 1, 1000);
    EXPECT_EQ(reply, QByteArray::fromHex("88"));
    EXPECT_EQ(clock_.ms() - again, 5.0 + 4.0 + 40.0 + 105.0);
}

// A server that hangs up mid-reply: the wait ends then, not a time-out later, and the
// operator hears of it once although the next write fails the same way.
TEST_F(SerialLinkWaitTest, LineThatFailsEndsTheWaitAtOnceAndIsShownOnce) {
    link_->setDevicePath(QStringLiteral("tcp://192.0.2.10:4001"));
    port_->answerAt(100, QByteArray::fromHex("5A"));
    port_->failAt(250, SerialError::ConnectionDropped);
    EXPECT_EQ(link_->WaitReply(3, 1000), std::nullopt);
    EXPECT_EQ(clock_.ms(), 250.0);
    port_->writeResult = SerialError::ConnectionDropped;
    EXPECT_EQ(link_->SendBytes(QByteArray::fromHex("5A5BFF100102")),
              SerialError::ConnectionDropped);
    EXPECT_EQ(link_->WaitReply(1, 1000), std::nullopt);
    EXPECT_EQ(clock_.ms(), 252.0);  // the send's first pause; the second wait ends at once
    ASSERT_EQ(op_.messages().size(), 1);
    EXPECT_EQ(op_.messages().front(),
              QStringLiteral("网络串口tcp://192.0.2.10:4001连接中断：服务器关闭了连接。"));
    op_.shown.clear();
}

// A whole reply that came before the hang-up is still the reply.
TEST_F(SerialLinkWaitTest, ReplyBeforeTheLineFailsIsKept) {
    port_->answerAt(100, QByteArray::fromHex("88"));
    port_->failAt(120, SerialError::ConnectionDropped);
    clock_.advanceTo(std::chrono::milliseconds(200));
    EXPECT_EQ(link_->WaitReply(1, 1000), QByteArray::fromHex("88"));
}

}  // namespace
}  // namespace zimu
