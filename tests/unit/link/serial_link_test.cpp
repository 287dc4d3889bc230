/*
 * Drives SerialLink over a RecordingPort and a VirtualClock, so that each pause, write piece and
 * wait can be checked as an exact number of milliseconds. The fixture hands the port to the link
 * but keeps a raw pointer for reading back what the port recorded. The operator records what would
 * be shown, and the error handler collects each reported error. Tests that write open the port
 * first, since writing to a closed port is shown and reported as an error.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "link/serial_link.h"
#include "recording_operator.h"
#include "recording_port.h"
#include "virtual_clock.h"

namespace zimu {
namespace {

using test::MsOf;
using test::RecordingOperator;
using test::RecordingPort;
using test::VirtualClock;

// The link on a recording port and a virtual clock: every pause is an exact value.
class SerialLinkTest : public ::testing::Test {
  protected:
    SerialLinkTest() {
        auto owned = std::make_unique<RecordingPort>(clock_);
        // The pointer must be taken before the move hands ownership to the link. The link lives as
        // long as the fixture, so the pointer stays usable through each test.
        port_ = owned.get();
        link_ = std::make_unique<SerialLink>(std::move(owned), op_, clock_);
        link_->setSerialErrorHandler([this](SerialError e) { handled_.push_back(e); });
    }
    // Bytes 0, 1, 2, and so on, so a dropped or reordered piece changes the joined data.
    QByteArray counting(int n) {
        QByteArray bytes;
        for (int i = 0; i < n; ++i) {
            bytes.append(static_cast<char>(i));
        }
        return bytes;
    }

    VirtualClock clock_;
    RecordingOperator op_;
    RecordingPort* port_ = nullptr;
    std::unique_ptr<SerialLink> link_;
    std::vector<SerialError> handled_;
};

TEST_F(SerialLinkTest, SendBytesGoesOutInPiecesOf64WithPauses) {
    struct Case {
        int length;
        std::vector<int> pieces;
    };
    // Each case gives a length and the piece sizes expected; for example, 65 bytes go out as 64
    // and then 1.
    const Case cases[] = {
        {1, {1}}, {64, {64}}, {65, {64, 1}}, {128, {64, 64}}, {129, {64, 64, 1}},
    };
    // Opened once for all cases; the clock keeps running between them, so times are measured from
    // before each send.
    link_->OpenPort();
    for (const Case& c : cases) {
        port_->writes.clear();
        const QByteArray data = counting(c.length);
        const double before = clock_.ms();
        EXPECT_EQ(link_->SendBytes(data), SerialError::None);
        const double after = clock_.ms();

        std::vector<int> sizes;
        QByteArray joined;
        for (const auto& w : port_->writes) {
            sizes.push_back(static_cast<int>(w.bytes.size()));
            joined += w.bytes;
        }
        EXPECT_EQ(sizes, c.pieces) << c.length;
        EXPECT_EQ(joined, data);
        ASSERT_FALSE(port_->writes.empty());
        EXPECT_EQ(MsOf(port_->writes.front().at) - before, 2.0) << "pause before the first piece";
        EXPECT_EQ(after - MsOf(port_->writes.back().at), 2.0) << "pause after the last piece";
        for (size_t i = 1; i < port_->writes.size(); ++i) {
            EXPECT_EQ(MsOf(port_->writes[i].at) - MsOf(port_->writes[i - 1].at), 2.0)
                << c.length << " gap " << i;
        }
        // Nothing else waits: the pieces do not wait for the line between them.
        EXPECT_EQ(after - before, 2.0 * static_cast<double>(c.pieces.size() + 1)) << c.length;
    }
    EXPECT_TRUE(op_.shown.empty());
}

TEST_F(SerialLinkTest, WriteBytesIsOneWrite) {
    link_->OpenPort();
    // Unlike SendBytes, WriteBytes does not split: 200 bytes reach the port in one write.
    EXPECT_EQ(link_->WriteBytes(counting(200)), SerialError::None);
    ASSERT_EQ(port_->writes.size(), 1u);
    EXPECT_EQ(port_->writes[0].bytes.size(), 200);
}

// The port was never opened. Each call both shows the message, with its title and error icon, and
// passes the error to the handler, so two calls give two of each.
TEST_F(SerialLinkTest, WritingToAClosedPortShowsPortNotOpen) {
    EXPECT_EQ(link_->SendBytes(counting(3)), SerialError::PortNotOpen);
    EXPECT_EQ(link_->WriteBytes(counting(3)), SerialError::PortNotOpen);
    EXPECT_TRUE(port_->writes.empty());
    ASSERT_EQ(op_.shown.size(), 2u);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("串口尚未打开!"));
    EXPECT_EQ(op_.shown[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Error);
    EXPECT_EQ(handled_,
              (std::vector<SerialError>{SerialError::PortNotOpen, SerialError::PortNotOpen}));
}

TEST_F(SerialLinkTest, OpenPortOpensOnceAtTheMappedPathAndRate) {
    link_->setPortMap(PortMap::fromLines({"COM3=/dev/ttyUSB0"}));
    link_->setPortNumber(3);
    ASSERT_TRUE(link_->setLineSettings("9600,N,8,1"));
    // Port 3 opens the path mapped for COM3. The first open costs 5 ms on the clock, which the
    // later checks rely on.
    EXPECT_EQ(link_->OpenPort(), SerialError::None);
    EXPECT_EQ(clock_.ms(), 5.0);
    // A second OpenPort or TryOpenPort on an open port neither opens again nor pauses.
    EXPECT_EQ(link_->OpenPort(), SerialError::None);
    EXPECT_EQ(link_->TryOpenPort(), SerialError::None);
    EXPECT_EQ(clock_.ms(), 5.0) << "an open port is not opened again, nor paused for";
    EXPECT_EQ(port_->openedPaths, std::vector<QString>{"/dev/ttyUSB0"});
    EXPECT_EQ(port_->openedRates, std::vector<int>{9600});

    // A baud change while open reaches the port; a rate outside the table does not.
    EXPECT_TRUE(link_->setBaudRate(57600));
    // 1000 is not in the baud table, and a 7-data-bit setting is not the accepted form. Both are
    // refused without reaching the port, so lineSettings still reports 57600.
    EXPECT_FALSE(link_->setBaudRate(1000));
    EXPECT_FALSE(link_->setLineSettings("57600,N,7,1"));
    EXPECT_EQ(port_->rateChanges, std::vector<int>{57600});
    EXPECT_EQ(link_->lineSettings(), QStringLiteral("57600,N,8,1"));

    link_->ClosePort();
    // Port 2 has no map entry and opens /dev/ttyS1.
    link_->setPortNumber(2);
    const double beforeTry = clock_.ms();
    EXPECT_EQ(link_->TryOpenPort(), SerialError::None);
    EXPECT_EQ(clock_.ms(), beforeTry) << "TryOpenPort does not pause";
    EXPECT_EQ(port_->openedPaths.back(), QStringLiteral("/dev/ttyS1"));
    link_->ClosePort();
    // A device path set directly is what the next open uses, rather than the port number.
    link_->setDevicePath("/dev/pts/9");
    link_->OpenPort();
    EXPECT_EQ(port_->openedPaths.back(), QStringLiteral("/dev/pts/9"));
    EXPECT_TRUE(op_.shown.empty());
}

TEST_F(SerialLinkTest, FailedOpenIsShownReturnedAndHandled) {
    link_->setPortNumber(5);
    port_->openResult = SerialError::PortInUse;
    // The in-use text names the port as COM5, taken from the port number.
    EXPECT_EQ(link_->TryOpenPort(), SerialError::PortInUse);
    port_->openResult = SerialError::NoSuchPort;
    EXPECT_EQ(link_->OpenPort(), SerialError::NoSuchPort);
    EXPECT_EQ(op_.messages(), (QStringList{QStringLiteral("串口COM5已被其它程序占用"),
                                           QStringLiteral("该串口不存在！")}));
    EXPECT_EQ(handled_,
              (std::vector<SerialError>{SerialError::PortInUse, SerialError::NoSuchPort}));
    EXPECT_FALSE(link_->isOpen());
}

TEST_F(SerialLinkTest, ClosePortPausesAndNeverReports) {
    link_->ClosePort();  // not open: still the pauses, and silence
    // Even when the port is not open, ClosePort waits 100 ms before the close and 5 ms after it,
    // and it calls the port's close only when the port is open.
    EXPECT_EQ(clock_.ms(), 105.0);
    EXPECT_EQ(port_->closes, 0);

    link_->OpenPort();
    const double before = clock_.ms();
    link_->ClosePort();
    EXPECT_EQ(clock_.ms() - before, 105.0);
    EXPECT_EQ(port_->closes, 1);
    ASSERT_EQ(port_->closedAt.size(), 1u);
    EXPECT_EQ(MsOf(port_->closedAt[0]) - before, 100.0) << "100 ms before the close, 5 after";
    EXPECT_FALSE(link_->isOpen());
    EXPECT_TRUE(op_.shown.empty());
    EXPECT_TRUE(handled_.empty());
}

TEST_F(SerialLinkTest, WaitSentLetsEventsRunUntilTheQueueIsEmpty) {
    link_->OpenPort();
    // The queue answers 300, 120 and 8, then 0. Each of the three non-empty looks is followed by
    // one event run and one output wait, and the fourth look ends the wait.
    port_->outputQueue = {300, 120, 8, 0};
    link_->WaitSent();
    EXPECT_EQ(op_.processEventsCalls, 3);
    EXPECT_EQ(port_->outputWaits, 3);  // a sleep between looks, never a spin
    EXPECT_TRUE(port_->outputQueue.empty());
}

// WaitSent counts each write's time on the line (10 bits a byte) even where the driver
// reports no queue, and gives up on a queue that never drains after twice its time + 1 s.
TEST_F(SerialLinkTest, WaitSentWaitsForTheLineTimeAndGivesUpOnAStuckQueue) {
    ASSERT_TRUE(link_->setBaudRate(9600));
    link_->TryOpenPort();
    // 96 bytes take exactly 100 ms at 9600 bit/s; two writes back to back, 200 ms.
    EXPECT_EQ(link_->WriteBytes(counting(96)), SerialError::None);
    EXPECT_EQ(link_->WriteBytes(counting(96)), SerialError::None);
    link_->WaitSent();
    EXPECT_EQ(clock_.ms(), 200.0);
    EXPECT_EQ(op_.processEventsCalls, 20) << "the interface runs every 10 ms meanwhile";

    // Written later, the next bytes start their line time from their own write.
    clock_.sleepMs(1000);
    // Written at 1200 ms, 48 bytes take 50 ms, so the wait ends at 1250 ms.
    EXPECT_EQ(link_->WriteBytes(counting(48)), SerialError::None);
    link_->WaitSent();
    EXPECT_EQ(clock_.ms(), 1250.0);

    // 96 bytes that never leave the driver: given up after 2 x 100 + 1000 ms.
    port_->stuckOutputQueue = 96;
    const double before = clock_.ms();
    // 96 bytes are 100 ms of line time, so the give-up comes after 2 x 100 + 1000 = 1200 ms.
    link_->WaitSent();
    EXPECT_EQ(clock_.ms() - before, 1200.0);
    EXPECT_EQ(port_->outputWaits, 120);
}

TEST_F(SerialLinkTest, ShowSerialErrorOfZeroShowsNothing) {
    // Code None shows nothing and does not reach the handler. An unknown code such as 1234 is
    // shown as its number.
    link_->ShowSerialError(SerialError::None);
    EXPECT_TRUE(op_.shown.empty());
    EXPECT_TRUE(handled_.empty());
    link_->ShowSerialError(static_cast<SerialError>(1234));
    EXPECT_EQ(op_.messages(), QStringList{"1234"});
}

TEST_F(SerialLinkTest, InputQueueSizeNeverDropsBelowTheMinimum) {
    EXPECT_GE(link_->inputQueueSize(), 32767);
    // A size below 32767 is held at least at that minimum, while a larger size such as 65536 is
    // kept exactly.
    link_->setInputQueueSize(100);
    EXPECT_GE(link_->inputQueueSize(), 32767);
    link_->setInputQueueSize(65536);
    EXPECT_EQ(link_->inputQueueSize(), 65536);
}

}  // namespace
}  // namespace zimu
