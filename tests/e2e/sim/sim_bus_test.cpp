// zimu-sim as a bus: several devices, their speeds, addresses and queues.
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include "sim_files.h"
#include "sim_line.h"
#include "sim_process.h"
#include "sim_test_util.h"

namespace zimu::test {
namespace {

// Looks up the device by its zero-based place in the --devices list, not by its bus address. With
// --devices 1,2,3, index 0 is the device at address 1.
int RestartsOf(const SimProcess& sim, int id) {
    return SimDevice(sim, id)["restarts"].toInt();
}

// Both devices answer the broadcast address read at once, so their single answer bytes 01 and 02
// arrive back to back on the one line.
TEST(SimBus, TwoDevicesAnsweringOneReadCollide) {
    SimProcess sim({"--devices", "1,2"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 115200);
    line.write(Hex("5A5BFF120000"));
    EXPECT_EQ(line.readUntilQuiet(200), Hex("0102")) << "the program sees two bytes for one";

    // One frame went out, so the first "frame" entry is the read itself, and it counts every
    // answer it drew.
    const QJsonObject entry = SimLog(sim, "frame").first();
    EXPECT_EQ(entry["answers"].toInt(), 2);
    EXPECT_TRUE(entry["collision"].toBool());
}

// Two devices at address 6 both take the scan echo sent to 6, so the echo 06 comes back twice.
TEST(SimBus, DevicesSharingAnAddressCollideOnTheirOwnAddress) {
    SimProcess sim({"--devices", "6,6"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(Ask(sim, "5A5B06160102"), Hex("0606"));
}

// One restart frame as hex, and the number of restarts each device should show once it has passed
// over the bus.
struct QueueCase {
    const char* name;
    const char* frame;
    int restarts[3];  // of the devices 1, 2, 3
};

// Failure output prints only the frame bytes, so a failing case shows what was sent.
void PrintTo(const QueueCase& c, std::ostream* out) {
    *out << c.frame;
}

class SimQueue : public ::testing::TestWithParam<QueueCase> {};

// The simulator is fresh for each case, so the counts read at the end come from this one restart
// frame alone.
TEST_P(SimQueue, RestartReachesExactlyTheDevicesMeant) {
    const QueueCase& c = GetParam();
    SimProcess sim({"--devices", "1,2,3"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 115200);
    line.write(Hex(c.frame));
    line.write(Hex("5A5BFF100102"));  // a read afterwards: its answers mean the restart is done
    // All three devices answer the version read whatever the queue held, which also proves that
    // none of them was still busy restarting.
    EXPECT_EQ(line.readUntilQuiet(200), Hex("121212"));
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(RestartsOf(sim, id), c.restarts[id]) << "device " << id + 1;
    }
}

// In the queue cases the byte after 15 05 is the number of queued addresses, and those addresses
// follow it. QueueOf1And3 sends 02 01 03 and so restarts devices 1 and 3. Absent address 9
// restarts none. A count of 0 at the broadcast address reaches all three, while a count of 0 at
// address 02 reaches only device 2.
INSTANTIATE_TEST_SUITE_P(Addressing, SimQueue,
                         ::testing::Values(QueueCase{"QueueOf1And3", "5A5BFF1505020103", {1, 0, 1}},
                                           QueueCase{"QueueOf2", "5A5BFF15050102", {0, 1, 0}},
                                           QueueCase{"QueueOfAbsent9", "5A5BFF15050109", {0, 0, 0}},
                                           QueueCase{"OneAddress", "5A5B02150500", {0, 1, 0}},
                                           QueueCase{"Broadcast", "5A5BFF150500", {1, 1, 1}}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) {
                             // The cases' names become the test names, so each name must stay a
                             // valid test identifier.
                             return std::string(info.param.name);
                         });

// The frame sets captions off for a queue of two addresses, 01 and 02. Only device 3 should keep
// its captions.
TEST(SimBus, QueueWrittenSeparatelyFromItsFrameIsOneFrame) {
    SimProcess sim({"--devices", "1,2,3"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 115200);
    line.write(Hex("5A5BFF190002"));
    // The pause makes the bytes arrive in two writes, yet the simulator must still join them into
    // one frame.
    QThread::msleep(20);
    line.write(Hex("0102"));  // the queue in a second write
    line.close();
    // Nothing answers this command, so the test waits for the simulator to report one finished
    // frame before it reads device state.
    ASSERT_TRUE(WaitForSimState(sim, [](const QJsonObject& state) {
        return state["line"].toObject()["frames"].toInt() == 1;
    }));
    EXPECT_FALSE(SimDevice(sim, 0)["captions_on"].toBool());
    EXPECT_FALSE(SimDevice(sim, 1)["captions_on"].toBool());
    EXPECT_TRUE(SimDevice(sim, 2)["captions_on"].toBool());
    const QJsonObject entry = SimLog(sim, "frame").first();
    // The logged bytes are the two writes joined together.
    EXPECT_EQ(entry["bytes"].toString(), "5A5BFF1900020102");
    EXPECT_EQ(entry["queue"].toArray(), (QJsonArray{1, 2}));
}

// Device 1 listens at the default speed and device 2 at 9600, so each speed reaches exactly one of
// them. At 4800 nobody answers.
TEST(SimBus, EachDeviceHearsOnlyItsOwnSpeed) {
    SimProcess sim({"--devices", "1", "--device", "2,baud=9600"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(Ask(sim, "5A5BFF120000", 115200), Hex("01"));
    EXPECT_EQ(Ask(sim, "5A5BFF120000", 9600), Hex("02"));
    EXPECT_TRUE(Ask(sim, "5A5BFF120000", 4800).isEmpty());
}

TEST(SimBus, StrayBytesBeforeAFrameAreSkipped) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // The stray 00 01 are skipped, and so is the first 5A, because it is followed by another 5A
    // rather than 5B. The frame starts at the second 5A. The default device answers with its
    // address, 00.
    EXPECT_EQ(Ask(sim, "00015A5A5BFF120000"), Hex("00"));
    const QList<QJsonObject> junk = SimLog(sim, "junk");
    ASSERT_EQ(junk.size(), 1);
    // The three skipped bytes are logged together as a single junk entry.
    EXPECT_EQ(junk[0]["bytes"].toString(), "00015A");
    EXPECT_EQ(junk[0]["reason"].toString(), "not part of a frame");
}

TEST(SimBus, UnknownCommandIsLoggedAndTheNextFrameStillServed) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // The unknown 7F frame ends where the next 5A5B begins, and that next frame is still answered.
    EXPECT_EQ(Ask(sim, "5A5BFF7F0102035A5BFF120000"), Hex("00"));
    const QList<QJsonObject> unknown = SimLog(sim, "unknown");
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_EQ(unknown[0]["bytes"].toString(), "5A5BFF7F010203");
    EXPECT_EQ(unknown[0]["reason"].toString(), "unknown command 0x7F");
}

TEST(SimBus, FrameThatStopsArrivingIsDroppedAndReported) {
    SimProcess sim({"--devices", "5", "--frame-timeout", "200"});
    ASSERT_TRUE(sim.started());
    {
        // The inner scope closes the line right after four bytes, so the frame can never finish.
        SimLine line(sim.devicePath(), 115200);
        line.write(Hex("5A5BFF12"));
    }
    const QJsonObject dropped = WaitForSimLogEntry(
        sim, [](const QJsonObject& entry) { return entry["event"].toString() == "incomplete"; });
    EXPECT_EQ(dropped["bytes"].toString(), "5A5BFF12");
    EXPECT_EQ(dropped["reason"].toString(), "incomplete: no more bytes for 200 ms, dropped");
    // The delivery query to device 5 remembers the frame that broke off.
    EXPECT_EQ(Ask(sim, "5A5B05D2"), Hex("01")) << "the delivery query knows it broke off";
    EXPECT_EQ(Ask(sim, "5A5BFF120000"), Hex("05"));
    // After one whole frame, the same query answers 00 again.
    EXPECT_EQ(Ask(sim, "5A5B05D2"), Hex("00"));
}

TEST(SimBus, SlowFrameWithinTheTimeoutIsWhole) {
    SimProcess sim({"--frame-timeout", "300"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 115200);
    // Six bytes at 100 ms each take about 500 ms in all, longer than the 300 ms timeout. Each gap
    // stays under it, so the timeout measures silence between bytes, not the length of the frame.
    for (char byte : Hex("5A5BFF100102")) {
        line.write(QByteArray(1, byte));
        QThread::msleep(100);
    }
    EXPECT_EQ(line.read(1, 300), Hex("12"));
}

TEST(SimBus, SpeedChangeInsideAFrameMakesItNoise) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // The frame starts at 9600 and ends at 115200. The whole frame is then marked mixed and left
    // unanswered.
    SimLine line(sim.devicePath(), 9600);
    line.write(Hex("5A5BFF"));
    QThread::msleep(50);
    line.setBaud(115200);
    line.write(Hex("100102"));
    EXPECT_TRUE(line.read(1, 300).isEmpty());
    const QJsonObject entry = SimLog(sim, "frame").first();
    EXPECT_TRUE(entry["mixed_baud"].toBool());
    EXPECT_EQ(entry["reason"].toString(), "line speed changed while the bytes arrived");
}

}  // namespace
}  // namespace zimu::test
