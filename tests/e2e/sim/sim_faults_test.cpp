// zimu-sim's faults on demand: silence, delays, wrong answers, pacing, a line that breaks.
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "sim_files.h"
#include "sim_line.h"
#include "sim_process.h"
#include "sim_test_util.h"

namespace zimu::test {
namespace {

// A silent device still carries out commands. Its address write to 6 takes effect even though no
// answer is ever seen.
TEST(SimFaults, SilentDeviceActsButNeverAnswers) {
    SimProcess sim({"--device", "5,silent"});
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF120000").isEmpty());
    EXPECT_TRUE(Ask(sim, "5A5BFF110006").isEmpty());
    EXPECT_EQ(SimDevice(sim, 0)["address"].toInt(), 6);
    // The first frame is the address read, and its per-device entry names the answer 05 that was
    // held back.
    const QJsonObject device = DeviceEntry(SimLog(sim, "frame").first(), 0);
    EXPECT_EQ(device["result"].toString(), "accepted");
    EXPECT_EQ(device["withheld"].toString(), "fault: silent, answer 05 withheld");
}

TEST(SimFaults, DelayedAnswerComesAfterTheDelay) {
    SimProcess sim({"--device", "5,delay=300"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 115200);
    QElapsedTimer timer;
    timer.start();
    line.write(Hex("5A5BFF120000"));
    const QByteArray answer = line.read(1, 1500);
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(answer, Hex("05"));
    // The lower bound leaves 10 ms of slack for timer granularity. The upper bound is the read's
    // own wait.
    EXPECT_GE(elapsed, 290);
    EXPECT_LT(elapsed, 1500);
    EXPECT_EQ(DeviceEntry(SimLog(sim, "frame").first(), 0)["delay_ms"].toInt(), 300);
}

// The fault swaps the answer byte for 06 and keeps its one-byte length, both for the scan echo and
// for the restart.
TEST(SimFaults, WrongReplyKeepsTheLength) {
    SimProcess sim({"--device", "5,wrong-reply=0x06"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(Ask(sim, "5A5B05160102"), Hex("06"));
    EXPECT_EQ(Ask(sim, "5A5BFFE5"), Hex("06"));
}

// Commands are listed joined by "+". An ignored command is neither answered nor carried out, which
// is why the address stays 5.
TEST(SimFaults, IgnoredCommandsAreNotTakenAtAll) {
    SimProcess sim({"--device", "5,ignore=0x10+0x11"});
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF100102").isEmpty());
    EXPECT_TRUE(Ask(sim, "5A5BFF110007").isEmpty());
    EXPECT_EQ(Ask(sim, "5A5BFF120000"), Hex("05")) << "the address write was not taken";
    // The first frame is the version query, so the logged reason names 0x10.
    const QJsonObject entry = SimLog(sim, "frame").first();
    EXPECT_EQ(entry["result"].toString(), "ignored");
    EXPECT_EQ(entry["reason"].toString(), "fault: ignores command 0x10");
}

TEST(SimFaults, PacedLineTakesBytesAtTheByteRate) {
    // 1200 bit/s = 120 bytes per second: 54 stray bytes and a 6-byte frame need about 500 ms.
    SimProcess sim({"--baud", "1200", "--pace"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 1200);
    QElapsedTimer timer;
    timer.start();
    line.write(QByteArray(54, '\x00') + Hex("5A5BFF100102"));
    const QByteArray answer = line.read(1, 3000);
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(answer, Hex("12"));
    // The limit of 400 ms, below the expected 500, leaves room for timing slack.
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 3000);
}

// At 120 bytes per second, each byte takes about 8.3 ms. Timing starts after the first answer, so
// the next two bytes need about 17 ms, safely above the 10 ms bound.
TEST(SimFaults, PacedAnswersArriveAtTheByteRate) {
    // Three colliding one-byte answers at 1200 bit/s take about 25 ms on the wire.
    SimProcess sim({"--devices", "1,2,3", "--baud", "1200", "--pace"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 1200);
    line.write(Hex("5A5BFF120000"));
    ASSERT_EQ(line.read(1, 3000), Hex("01"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(line.read(2, 1000), Hex("0203"));
    EXPECT_GE(timer.elapsed(), 10);
}

TEST(SimFaults, LineClosesAfterTheGivenByteCount) {
    SimProcess sim({"--close-after", "8"});
    ASSERT_TRUE(sim.started());
    const QString port = sim.devicePath();
    SimLine line(port, 115200);
    // Twelve bytes are written, but only eight are taken: the whole first frame of six, plus 5A5B
    // of the second.
    line.write(Hex("5A5BFF1100095A5BFF120000"));
    EXPECT_TRUE(line.waitForHangUp(2000)) << "the program's side sees the line go";
    ASSERT_TRUE(WaitForSimState(
        sim, [](const QJsonObject& state) { return !state["line"].toObject()["open"].toBool(); }));
    const QJsonObject lineState = SimState(sim)["line"].toObject();
    EXPECT_EQ(lineState["bytes_received"].toInt(), 8);
    EXPECT_EQ(lineState["closed"].toString(), "closed after 8 received bytes");
    // Closing the line also removes the device path the program opened.
    EXPECT_FALSE(QFileInfo::exists(port)) << "the link goes with the line";

    EXPECT_EQ(SimLog(sim, "frame").size(), 1) << "the first frame arrived whole";
    const QList<QJsonObject> broken = SimLog(sim, "incomplete");
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(broken[0]["bytes"].toString(), "5A5B");
    EXPECT_EQ(SimLog(sim, "line closed").size(), 1);
}

}  // namespace
}  // namespace zimu::test
