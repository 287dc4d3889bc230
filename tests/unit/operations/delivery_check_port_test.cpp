#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "line_marker.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/address_poll.h"
#include "operations/delivery_check.h"
#include "protocol/target_frames.h"
#include "pty_pair.h"
#include "recording_operator.h"
#include "scripted_pty_device.h"

namespace zimu {
namespace {

using Kind = test::RecordingOperator::Shown::Kind;

// TestOK on a real pseudo-terminal; the test plays the devices on the master.
class DeliveryCheckPort : public ::testing::Test {
  protected:
    DeliveryCheckPort() : link_(MakePosixSerialPort(), op_) {
        link_.setPortMap(PortMap::fromLines({"COM4=" + pty_.slavePath()}));
        link_.setPortNumber(4);
    }

    test::PtyPair pty_;
    test::RecordingOperator op_;
    SerialLink link_;
};

TEST_F(DeliveryCheckPort, VerifyOffOrBroadcastSendsNothing) {
    TargetSet oneWithoutVerify = TargetSetFor(TargetChoice::OneAddress);
    oneWithoutVerify.verify = false;
    oneWithoutVerify.address = 9;
    EXPECT_EQ(TestOK(link_, op_, oneWithoutVerify).failed, QString());

    // Broadcast is never checked, whatever the verify option showed before.
    TargetSet broadcast = TargetSetFor(TargetChoice::Broadcast);
    broadcast.verify = true;
    const DeliveryCheck check = TestOK(link_, op_, broadcast);
    EXPECT_EQ(check.failed, QString());
    EXPECT_EQ(check.status.outcome, Outcome::Done);

    EXPECT_TRUE(op_.shown.empty());
    EXPECT_TRUE(test::BytesBeforeMarker(pty_).isEmpty());
    EXPECT_FALSE(link_.isOpen());
}

TEST_F(DeliveryCheckPort, EmptyQueueHidesTheNoticeAndShowsTheQueueMessage) {
    TargetSet queue = TargetSetFor(TargetChoice::Queue);
    const DeliveryCheck check = TestOK(link_, op_, queue);
    EXPECT_EQ(check.failed, QString());
    EXPECT_EQ(check.status.outcome, Outcome::Refused);
    ASSERT_EQ(op_.shown.size(), 2u);
    EXPECT_EQ(op_.shown[0].kind, Kind::HideNotice);
    EXPECT_EQ(
        op_.shown[1].text,
        QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
    EXPECT_EQ(op_.shown[1].title, QString());
    EXPECT_EQ(op_.shown[1].icon, Operator::Icon::Error);
    EXPECT_TRUE(test::BytesBeforeMarker(pty_).isEmpty());
}

// The queue is asked in row order; each device gets its own 0xD2 and 100 ms.
TEST_F(DeliveryCheckPort, QueueAskedInOrderWithMixedAnswers) {
    TargetSet queue = TargetSetFor(TargetChoice::Queue);
    queue.queue = QByteArray::fromHex("070CC8");
    test::PtyScript script;
    script.expect(4, 2000)
        .answer(QByteArray::fromHex("00"))  // 7 received the frame
        .expect(4, 2000)                    // 12 stays silent
        .expect(4, 2000)
        .answer(QByteArray::fromHex("05"));  // 200 reports an error
    test::ScriptedPtyDevice device(pty_, script);
    const DeliveryCheck check = TestOK(link_, op_, queue);
    const QString failed = check.failed;
    const QByteArray seen = device.received();
    EXPECT_EQ(check.status.outcome, Outcome::NoAnswer);
    EXPECT_EQ(seen, QByteArray::fromHex("5A5B07D2"
                                        "5A5B0CD2"
                                        "5A5BC8D2"));
    EXPECT_EQ(failed, QStringLiteral("12, 200,"));
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("12, 200,"));
    EXPECT_EQ(op_.shown[0].title, QStringLiteral("以下为没有发送成功的设备地址码"));
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::None);
    EXPECT_FALSE(link_.isOpen());
}

// A byte arrives after device 1's query has given up but before device 3 is asked:
// device 1's late "00", or for the scan a byte that reads as 3's own answer. Device 3
// is missing, so its query must come back empty.
TEST_F(DeliveryCheckPort, LateAnswerBeforeTheNextQueryIsNotTakenAsItsAnswer) {
    struct Case {
        const char* name;
        QByteArray (*frameFor)(std::uint8_t);
        PollTiming timing;
        QByteArray late;
        QByteArray framesSeen;
    };
    const Case cases[] = {
        {"delivery check",
         DeliveryStatusFrame,
         {100, 0},
         QByteArray::fromHex("00"),
         QByteArray::fromHex("5A5B01D2"
                             "5A5B03D2")},
        {"scan",
         ScanFrame,
         {301, 51},
         QByteArray::fromHex("03"),
         QByteArray::fromHex("5A5B01160102"
                             "5A5B03160102")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction transaction(link_);
        ASSERT_TRUE(transaction.ok());
        const auto answers = AskEachAddress(
            transaction, QByteArray::fromHex("0103"), c.frameFor, c.timing, [&](int done, int) {
                if (done == 1) {
                    pty_.write(c.late);
                    PauseMs(30);  // in the terminal before 3 is asked
                }
            });
        transaction.close();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0], std::nullopt);
        EXPECT_EQ(answers[1], std::nullopt);
        EXPECT_EQ(pty_.read(static_cast<int>(c.framesSeen.size()), 2000), c.framesSeen);
    }
    EXPECT_TRUE(op_.shown.empty());
}

// A port that cannot be opened must not pass for a delivery.
TEST_F(DeliveryCheckPort, PortThatFailsToOpenCountsEveryTargetAsSilent) {
    QTemporaryDir tmp;
    link_.setPortMap(PortMap::fromLines({"COM4=" + tmp.path() + "/no-such-tty"}));
    TargetSet queue = TargetSetFor(TargetChoice::Queue);
    queue.queue = QByteArray::fromHex("090C");
    const DeliveryCheck check = TestOK(link_, op_, queue);
    EXPECT_EQ(check.failed, QStringLiteral("9, 12, "));
    EXPECT_EQ(check.status.outcome, Outcome::PortFailed);
    EXPECT_EQ(check.status.linkError, SerialError::NoSuchPort);
    const QStringList messages = op_.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("该串口不存在！"));
    EXPECT_EQ(messages[1], QStringLiteral("9, 12, "));
}

}  // namespace
}  // namespace zimu
