/*
 * Runs Transaction against a SerialLink over a scripted RecordingPort, a RecordingOperator and a
 * VirtualClock, so every pause, write and close has an exact time in milliseconds. A Transaction
 * opens the port when it is built and closes it when it ends or is closed. In between, send paces
 * a frame, write writes it plainly, await waits for a reply and checkLine asks after the line. The
 * tests check that a failed open or write stays failed, that the operator is told once, and that a
 * connection reset before the close fails the whole transaction.
 */
#include <gtest/gtest.h>

#include "link/serial_link.h"
#include "link/transaction.h"
#include "recording_operator.h"
#include "recording_port.h"
#include "virtual_clock.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::RecordingPort;
using test::VirtualClock;

// Unlike the wait tests, the fixture does not open the port; each Transaction opens it itself.
// port_ is a raw pointer into the port that link_ owns, so it stays usable for scripting only
// while link_ lives.
class TransactionTest : public ::testing::Test {
  protected:
    TransactionTest() {
        auto owned = std::make_unique<RecordingPort>(clock_);
        port_ = owned.get();
        link_ = std::make_unique<SerialLink>(std::move(owned), op_, clock_);
        link_->setDevicePath(QStringLiteral("/dev/null-test"));
    }

    // Members are destroyed in reverse order, so link_ goes first and the clock and operator it
    // refers to outlive it.
    VirtualClock clock_;
    RecordingOperator op_;
    RecordingPort* port_ = nullptr;
    std::unique_ptr<SerialLink> link_;
};

TEST_F(TransactionTest, OpensSendsAndClosesWhenItEnds) {
    {
        Transaction transaction(*link_);
        ASSERT_TRUE(transaction.ok());
        EXPECT_TRUE(link_->isOpen());
        EXPECT_EQ(transaction.send(QByteArray::fromHex("5A5BFF12")), SerialError::None);
        EXPECT_EQ(transaction.write(QByteArray::fromHex("0000")), SerialError::None);
    }
    ASSERT_EQ(port_->writes.size(), 2u);
    EXPECT_EQ(port_->writes[0].bytes, QByteArray::fromHex("5A5BFF12"));
    EXPECT_EQ(port_->writes[1].bytes, QByteArray::fromHex("0000"));
    EXPECT_EQ(port_->closes, 1);
    EXPECT_FALSE(link_->isOpen());
    // 5 ms after the open and 2 ms before the paced piece; the plain write follows the
    // 2 ms after it at once; the close comes 100 ms later and is followed by 5 ms.
    EXPECT_EQ(port_->writes[0].at, std::chrono::milliseconds(7));
    EXPECT_EQ(port_->writes[1].at, std::chrono::milliseconds(9));
    ASSERT_EQ(port_->closedAt.size(), 1u);
    EXPECT_EQ(port_->closedAt[0], std::chrono::milliseconds(109));
    EXPECT_EQ(clock_.ms(), 114.0);
}

TEST_F(TransactionTest, AFailedOpenIsShownOnceAndNeitherWritesNorCloses) {
    port_->openResult = SerialError::PortInUse;
    {
        Transaction transaction(*link_);
        EXPECT_FALSE(transaction.ok());
        EXPECT_EQ(transaction.error(), SerialError::PortInUse);
        EXPECT_EQ(transaction.send(QByteArray::fromHex("5A5BFF12")), SerialError::PortInUse);
        // After a failed open, send and await return the open's error or nothing at once and never
        // touch the port.
        EXPECT_EQ(transaction.await(1, 1000), std::nullopt);
    }
    EXPECT_TRUE(port_->writes.empty());
    EXPECT_EQ(port_->closes, 0);
    EXPECT_EQ(op_.messages().size(), 1);
    // The clock stays at 0, so none of the timed steps ran.
    EXPECT_EQ(clock_.ms(), 0.0) << "no open pause, no wait and no close pauses";
}

TEST_F(TransactionTest, AFailedSendEndsTheTransactionsWrites) {
    Transaction transaction(*link_);
    port_->writeResult = SerialError::WriteFailed;
    EXPECT_EQ(transaction.send(QByteArray::fromHex("5A5BFF12")), SerialError::WriteFailed);
    port_->writeResult = SerialError::None;
    // The port would now accept the write, but the transaction keeps its first error and refuses
    // further writes.
    EXPECT_EQ(transaction.send(QByteArray::fromHex("5A5BFF10")), SerialError::WriteFailed);
    EXPECT_TRUE(port_->writes.empty()) << "nothing is written after the line failed";
    EXPECT_EQ(transaction.await(1, 1000), std::nullopt);
    // close still closes the port once after a failed write.
    transaction.close();
    EXPECT_EQ(port_->closes, 1);
}

// Writes that no device answers: a server that resets the connection is learnt
// after the write (checkLine) or when the port closes, 100 ms later; either way it is
// shown once and the transaction fails. After a reply a reset costs nothing.
TEST_F(TransactionTest, ResetAfterUnansweredWritesFailsTheTransaction) {
    link_->setDevicePath(QStringLiteral("tcp://192.0.2.10:4001"));
    const QString dropped =
        QStringLiteral("网络串口tcp://192.0.2.10:4001连接中断：服务器关闭了连接。");
    struct Case {
        const char* what;
        int resetAtMs;  // the transaction's frame is written at 7 ms
        bool checkAfterWrite;
        int replyAtMs;  // 0: no device answers
        SerialError afterWrite;
        SerialError end;
    };
    const Case cases[] = {
        {"reset before the check", 8, true, 0, SerialError::ConnectionDropped,
         SerialError::ConnectionDropped},
        {"reset found at close", 60, true, 0, SerialError::None, SerialError::ConnectionDropped},
        {"reset at close, not checked before", 60, false, 0, SerialError::None,
         SerialError::ConnectionDropped},
        {"reset after the close", 200, true, 0, SerialError::None, SerialError::None},
        {"reset after a reply", 60, false, 30, SerialError::None, SerialError::None},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh clock at 0, so resetAtMs and replyAtMs count from the
        // open. The port and link keep the same clock object, now reset.
        clock_ = VirtualClock();
        op_.shown.clear();
        // The frame goes out at 7 ms. A reset at 8 ms is there for checkLine at 10 ms, one at 60
        // ms falls in the 100 ms pause before the close, and one at 200 ms comes after the close.
        port_->failAt(c.resetAtMs, SerialError::ConnectionDropped);
        Transaction transaction(*link_);
        ASSERT_EQ(transaction.send(QByteArray::fromHex("5A5BFF190101")), SerialError::None);
        // Moves past the frame's write, and past the 8 ms reset for the first case, before
        // anything is checked.
        clock_.advanceTo(std::chrono::milliseconds(10));
        if (c.replyAtMs > 0) {
            port_->answerAt(c.replyAtMs, QByteArray::fromHex("88"));
            EXPECT_EQ(transaction.await(1, 1000), QByteArray::fromHex("88")) << c.what;
        }
        if (c.checkAfterWrite) {
            EXPECT_EQ(transaction.checkLine(), c.afterWrite) << c.what;
        }
        transaction.close();
        EXPECT_EQ(transaction.error(), c.end) << c.what;
        const QStringList expected =
            c.end == SerialError::None ? QStringList() : QStringList{dropped};
        // A failed case leaves exactly one message for the operator, whether checkLine or close
        // found the reset.
        EXPECT_EQ(op_.messages(), expected) << c.what;
    }
}

TEST_F(TransactionTest, APortClosedInsideIsNotClosedAgain) {
    {
        Transaction transaction(*link_);
        // The Transaction finds the port already closed and does not close it a second time, so
        // the port counts one close.
        link_->ClosePort();  // as a restart inside a download does
    }
    EXPECT_EQ(port_->closes, 1);
}

}  // namespace
}  // namespace zimu
