// The delivery check and targeted frames against zimu-sim through a real
// SerialLink: what the devices heard (the simulator's log) and what the operator
// was told.
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "operations/delivery_check.h"
#include "operations/resolve_targets.h"
#include "protocol/frame.h"
#include "protocol/targets.h"
#include "recording_operator.h"
#include "sim_log.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::SimProcess;

class DeliveryAgainstSim : public ::testing::Test {
  protected:
    // The link is handed op_ here; op_ is declared before link_, so it is already constructed when
    // this initializer runs, and swapping the two fields would pass the link an unbuilt operator.
    DeliveryAgainstSim() : link_(MakePosixSerialPort(), op_) {}

    // Each test calls this once its own simulator has started and before anything is sent.
    void attach(const SimProcess& sim) { link_.setDevicePath(sim.devicePath()); }

    // Takes the defaults TargetSetFor gives the one-address choice and overrides only the address,
    // so every other field stays at those defaults.
    TargetSet oneAddress(std::uint8_t address) {
        TargetSet targets = TargetSetFor(TargetChoice::OneAddress);
        targets.address = address;
        return targets;
    }

    RecordingOperator op_;
    SerialLink link_;
};

TEST_F(DeliveryAgainstSim, OneAddressAnswers00Or05OrNothing) {
    struct Case {
        const char* device;
        const char16_t* result;
    };
    // The expected failure text tells the three outcomes apart: empty for the expected answer,
    // "9," for a wrong answer (0x05), and "9, " with a trailing space for no answer at all; that
    // trailing space also selects the longer minimum time below.
    const Case cases[] = {
        {"9", u""},
        {"9,delivery=0x05", u"9,"},
        {"9,silent", u"9, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        SimProcess sim({QStringLiteral("--device"), QString::fromLatin1(c.device)});
        ASSERT_TRUE(sim.started());
        attach(sim);
        // Drops what earlier cases showed, so the shown-box checks count only this case.
        op_.clear();

        QElapsedTimer timer;
        timer.start();
        // The failed field carries the same text the operator is shown, so one expected string
        // checks both.
        const QString failed = TestOK(link_, op_, oneAddress(9)).failed;
        const QString expected = QString::fromUtf16(c.result);
        EXPECT_EQ(failed, expected);
        if (expected.isEmpty()) {
            EXPECT_TRUE(op_.shown.empty());
        } else {
            ASSERT_EQ(op_.shown.size(), 1u);
            EXPECT_EQ(op_.shown[0].text, expected);
            EXPECT_EQ(op_.shown[0].title, QStringLiteral("以下为没有发送成功的设备地址码"));
            EXPECT_EQ(op_.shown[0].icon, Operator::Icon::None);
        }
        // Open, 10 ms, the query, the reply or 100 ms of silence, 100 ms before the close.
        EXPECT_GE(timer.elapsed(), expected.endsWith(QLatin1Char(' ')) ? 210 : 110);
        EXPECT_LT(timer.elapsed(), 1500);
        // The check leaves the port closed whatever the device answered.
        EXPECT_FALSE(link_.isOpen());

        // One frame per case reaches the bus, the single query to address 9, whether the device
        // then answers, answers wrongly or stays silent.
        const auto frames = test::WaitForSimFrames(sim, 1);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(test::FrameBytes(frames[0]), QStringLiteral("5A5B09D2"));
    }
}

TEST_F(DeliveryAgainstSim, BroadcastSendsNothing) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("0,9")});
    ASSERT_TRUE(sim.started());
    attach(sim);
    TargetSet broadcast = TargetSetFor(TargetChoice::Broadcast);
    // Set so the test shows that even with verify on, a broadcast sends no query.
    broadcast.verify = true;  // whatever the verify option showed before
    EXPECT_EQ(TestOK(link_, op_, broadcast).failed, QString());
    EXPECT_TRUE(op_.shown.empty());
    // An empty list before the marker means the simulator logged no frame at all.
    EXPECT_EQ(test::SimEntriesBeforeMarker(sim), QStringList());
}

// A command for a queue reaches exactly the queued devices; the check then asks
// each of them in row order.
TEST_F(DeliveryAgainstSim, QueuedRestartThenDeliveryCheck) {
    // The second flag configures the already listed device 12 rather than adding one, as the
    // four-entry device array below shows; the queue 070CC8 holds 7, 12 and 200 and leaves 5 out.
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("5,7,12,200"),
                    QStringLiteral("--device"), QStringLiteral("12,delivery=0x03")});
    ASSERT_TRUE(sim.started());
    attach(sim);

    TargetSet queue = TargetSetFor(TargetChoice::Queue);
    queue.queue = QByteArray::fromHex("070CC8");
    const auto target = ResolveTargets(queue, op_);
    ASSERT_TRUE(target);
    ASSERT_EQ(link_.OpenPort(), SerialError::None);
    // The restart goes out once, as a single frame for the whole queue; the delivery check
    // afterwards resolves the same queue by itself.
    ASSERT_EQ(link_.SendBytes(TargetedFrame(*target, 0x15, {0x05})), SerialError::None);
    link_.ClosePort();

    // Only device 12, set to answer 0x03, is reported; 7 and 200 count as delivered.
    EXPECT_EQ(TestOK(link_, op_, queue).failed, QStringLiteral("12,"));
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("12,")});

    // Four frames in all: the one queue frame carrying all three addresses, then one query per
    // queued address in row order, 7 (07), 12 (0C) and 200 (C8).
    const auto frames = test::WaitForSimFrames(sim, 4);
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(test::FrameBytes(frames[0]), QStringLiteral("5A5BFF150503070CC8"));
    EXPECT_EQ(test::FrameBytes(frames[1]), QStringLiteral("5A5B07D2"));
    EXPECT_EQ(test::FrameBytes(frames[2]), QStringLiteral("5A5B0CD2"));
    EXPECT_EQ(test::FrameBytes(frames[3]), QStringLiteral("5A5BC8D2"));

    // Waits until index 3, the last queued device, shows its restart, since the simulator's state
    // can trail the logged frames.
    const QJsonArray devices = test::WaitForSimDevices(
        sim, [](const QJsonArray& d) { return d.size() == 4 && test::RestartsOf(d, 3) == 1; });
    ASSERT_EQ(devices.size(), 4);
    const int restarts[] = {0, 1, 1, 1};  // device 5 is not in the queue
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(test::RestartsOf(devices, i), restarts[i]) << i;
    }
}

TEST_F(DeliveryAgainstSim, OneAddressFrameReachesOnlyThatDevice) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7,8")});
    ASSERT_TRUE(sim.started());
    attach(sim);
    const auto target = ResolveTargets(oneAddress(7), op_);
    ASSERT_TRUE(target);
    ASSERT_EQ(link_.OpenPort(), SerialError::None);
    ASSERT_EQ(link_.SendBytes(TargetedFrame(*target, 0x15, {0x05})), SerialError::None);
    link_.ClosePort();

    const auto frames = test::WaitForSimFrames(sim, 1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(test::FrameBytes(frames[0]), QStringLiteral("5A5B07150500"));
    // Waits for the restart at index 0 (address 7); index 1 (address 8) must stay at 0, which
    // shows the address kept the frame from the other device.
    const QJsonArray devices = test::WaitForSimDevices(
        sim, [](const QJsonArray& d) { return d.size() == 2 && test::RestartsOf(d, 0) == 1; });
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(test::RestartsOf(devices, 0), 1);
    EXPECT_EQ(test::RestartsOf(devices, 1), 0);
}

}  // namespace
}  // namespace zimu
