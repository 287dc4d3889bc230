#include <gtest/gtest.h>

#include <chrono>

#include "link/serial_link.h"
#include "recording_operator.h"
#include "recording_port.h"
#include "virtual_clock.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::RecordingPort;
using test::VirtualClock;

double msOf(std::chrono::microseconds t) {
    return std::chrono::duration<double, std::milli>(t).count();
}

// The link on a recording port and a virtual clock: every pause is an exact value.
class SerialLinkTest : public ::testing::Test {
  protected:
    SerialLinkTest() {
        auto owned = std::make_unique<RecordingPort>(clock);
        port = owned.get();
        link = std::make_unique<SerialLink>(std::move(owned), op, clock);
        link->setSerialErrorHandler([this](SerialError e) { handled.push_back(e); });
    }
    QByteArray counting(int n) {
        QByteArray bytes;
        for (int i = 0; i < n; ++i) {
            bytes.append(static_cast<char>(i));
        }
        return bytes;
    }

    VirtualClock clock;
    RecordingOperator op;
    RecordingPort* port = nullptr;
    std::unique_ptr<SerialLink> link;
    std::vector<SerialError> handled;
};

TEST_F(SerialLinkTest, SendBytesGoesOutInPiecesOf64WithPauses) {
    struct Case {
        int length;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {1, {1}}, {64, {64}}, {65, {64, 1}}, {128, {64, 64}}, {129, {64, 64, 1}},
    };
    link->OpenPort();
    for (const Case& c : cases) {
        port->writes.clear();
        const QByteArray data = counting(c.length);
        const double before = clock.ms();
        EXPECT_EQ(link->SendBytes(data), SerialError::None);
        const double after = clock.ms();

        std::vector<int> sizes;
        QByteArray joined;
        for (const auto& w : port->writes) {
            sizes.push_back(static_cast<int>(w.bytes.size()));
            joined += w.bytes;
        }
        EXPECT_EQ(sizes, c.pieces) << c.length;
        EXPECT_EQ(joined, data);
        ASSERT_FALSE(port->writes.empty());
        EXPECT_EQ(msOf(port->writes.front().at) - before, 2.0) << "pause before the first piece";
        EXPECT_EQ(after - msOf(port->writes.back().at), 2.0) << "pause after the last piece";
        for (size_t i = 1; i < port->writes.size(); ++i) {
            EXPECT_EQ(msOf(port->writes[i].at) - msOf(port->writes[i - 1].at), 2.0)
                << c.length << " gap " << i;
        }
        // Nothing else waits: the pieces do not wait for the line between them.
        EXPECT_EQ(after - before, 2.0 * static_cast<double>(c.pieces.size() + 1)) << c.length;
    }
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(SerialLinkTest, WriteBytesIsOneWrite) {
    link->OpenPort();
    EXPECT_EQ(link->WriteBytes(counting(200)), SerialError::None);
    ASSERT_EQ(port->writes.size(), 1u);
    EXPECT_EQ(port->writes[0].bytes.size(), 200);
}

TEST_F(SerialLinkTest, WritingToAClosedPortShowsPortNotOpen) {
    EXPECT_EQ(link->SendBytes(counting(3)), SerialError::PortNotOpen);
    EXPECT_EQ(link->WriteBytes(counting(3)), SerialError::PortNotOpen);
    EXPECT_TRUE(port->writes.empty());
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].text, QStringLiteral("串口尚未打开!"));
    EXPECT_EQ(op.shown[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(op.shown[0].icon, Operator::Icon::Error);
    EXPECT_EQ(handled,
              (std::vector<SerialError>{SerialError::PortNotOpen, SerialError::PortNotOpen}));
}

TEST_F(SerialLinkTest, OpenPortOpensOnceAtTheMappedPathAndRate) {
    link->setPortMap(PortMap::fromLines({"COM3=/dev/ttyUSB0"}));
    link->setPortNumber(3);
    ASSERT_TRUE(link->setLineSettings("9600,N,8,1"));
    EXPECT_EQ(link->OpenPort(), SerialError::None);
    EXPECT_EQ(clock.ms(), 5.0);
    EXPECT_EQ(link->OpenPort(), SerialError::None);
    EXPECT_EQ(link->TryOpenPort(), SerialError::None);
    EXPECT_EQ(clock.ms(), 5.0) << "an open port is not opened again, nor paused for";
    EXPECT_EQ(port->openedPaths, std::vector<QString>{"/dev/ttyUSB0"});
    EXPECT_EQ(port->openedRates, std::vector<int>{9600});

    // A baud change while open reaches the port; a rate outside the table does not.
    EXPECT_TRUE(link->setBaudRate(57600));
    EXPECT_FALSE(link->setBaudRate(1000));
    EXPECT_FALSE(link->setLineSettings("57600,N,7,1"));
    EXPECT_EQ(port->rateChanges, std::vector<int>{57600});
    EXPECT_EQ(link->lineSettings(), QStringLiteral("57600,N,8,1"));

    link->ClosePort();
    link->setPortNumber(2);
    const double beforeTry = clock.ms();
    EXPECT_EQ(link->TryOpenPort(), SerialError::None);
    EXPECT_EQ(clock.ms(), beforeTry) << "TryOpenPort does not pause";
    EXPECT_EQ(port->openedPaths.back(), QStringLiteral("/dev/ttyS1"));
    link->ClosePort();
    link->setDevicePath("/dev/pts/9");
    link->OpenPort();
    EXPECT_EQ(port->openedPaths.back(), QStringLiteral("/dev/pts/9"));
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(SerialLinkTest, FailedOpenIsShownReturnedAndHandled) {
    link->setPortNumber(5);
    port->openResult = SerialError::PortInUse;
    EXPECT_EQ(link->TryOpenPort(), SerialError::PortInUse);
    port->openResult = SerialError::NoSuchPort;
    EXPECT_EQ(link->OpenPort(), SerialError::NoSuchPort);
    EXPECT_EQ(op.messages(), (QStringList{QStringLiteral("串口COM5已被其它程序占用"),
                                          QStringLiteral("该串口不存在！")}));
    EXPECT_EQ(handled, (std::vector<SerialError>{SerialError::PortInUse, SerialError::NoSuchPort}));
    EXPECT_FALSE(link->isOpen());
}

TEST_F(SerialLinkTest, ClosePortPausesAndNeverReports) {
    link->ClosePort();  // not open: still the pauses, and silence
    EXPECT_EQ(clock.ms(), 105.0);
    EXPECT_EQ(port->closes, 0);

    link->OpenPort();
    const double before = clock.ms();
    link->ClosePort();
    EXPECT_EQ(clock.ms() - before, 105.0);
    EXPECT_EQ(port->closes, 1);
    ASSERT_EQ(port->closedAt.size(), 1u);
    EXPECT_EQ(msOf(port->closedAt[0]) - before, 100.0) << "100 ms before the close, 5 after";
    EXPECT_FALSE(link->isOpen());
    EXPECT_TRUE(op.shown.empty());
    EXPECT_TRUE(handled.empty());
}

TEST_F(SerialLinkTest, WaitSentLetsEventsRunUntilTheQueueIsEmpty) {
    link->OpenPort();
    port->outputQueue = {300, 120, 8, 0};
    link->WaitSent();
    EXPECT_EQ(op.processEventsCalls, 3);
    EXPECT_EQ(port->outputWaits, 3);  // a sleep between looks, never a spin
    EXPECT_TRUE(port->outputQueue.empty());
}

// WaitSent counts each write's time on the line (10 bits a byte) even where the driver
// reports no queue, and gives up on a queue that never drains after twice its time + 1 s.
TEST_F(SerialLinkTest, WaitSentWaitsForTheLineTimeAndGivesUpOnAStuckQueue) {
    ASSERT_TRUE(link->setBaudRate(9600));
    link->TryOpenPort();
    // 96 bytes take exactly 100 ms at 9600 bit/s; two writes back to back, 200 ms.
    EXPECT_EQ(link->WriteBytes(counting(96)), SerialError::None);
    EXPECT_EQ(link->WriteBytes(counting(96)), SerialError::None);
    link->WaitSent();
    EXPECT_EQ(clock.ms(), 200.0);
    EXPECT_EQ(op.processEventsCalls, 20) << "the interface runs every 10 ms meanwhile";

    // Written later, the next bytes start their line time from their own write.
    clock.sleepMs(1000);
    EXPECT_EQ(link->WriteBytes(counting(48)), SerialError::None);
    link->WaitSent();
    EXPECT_EQ(clock.ms(), 1250.0);

    // 96 bytes that never leave the driver: given up after 2 x 100 + 1000 ms.
    port->stuckOutputQueue = 96;
    const double before = clock.ms();
    link->WaitSent();
    EXPECT_EQ(clock.ms() - before, 1200.0);
    EXPECT_EQ(port->outputWaits, 120);
}

TEST_F(SerialLinkTest, ShowSerialErrorOfZeroShowsNothing) {
    link->ShowSerialError(SerialError::None);
    EXPECT_TRUE(op.shown.empty());
    EXPECT_TRUE(handled.empty());
    link->ShowSerialError(static_cast<SerialError>(1234));
    EXPECT_EQ(op.messages(), QStringList{"1234"});
}

TEST_F(SerialLinkTest, InputQueueSizeNeverDropsBelowTheMinimum) {
    EXPECT_GE(link->inputQueueSize(), 32767);
    link->setInputQueueSize(100);
    EXPECT_GE(link->inputQueueSize(), 32767);
    link->setInputQueueSize(65536);
    EXPECT_EQ(link->inputQueueSize(), 65536);
}

}  // namespace
}  // namespace zimu
