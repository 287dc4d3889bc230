// zimu-sim's captions over its line: the two read-backs answer what was sent, and a
// display time runs out on the simulator's own clock.
#include <gtest/gtest.h>

#include "sim_files.h"
#include "sim_line.h"
#include "sim_process.h"
#include "sim_test_util.h"

namespace zimu::test {
namespace {

void Send(const SimProcess& sim, const QByteArray& bytes) {
    SimLine line(sim.devicePath(), 115200);
    line.write(bytes);
}

TEST(SimCaptions, CaptionReadAnswersHeadCaptionAndParameterBlock) {
    SimProcess sim({"--devices", "7"});
    ASSERT_TRUE(sim.started());
    Send(sim, Hex("5A5B0722000000") + Hex("000006") + Hex("A3C1A3C2A3C365"));
    Send(sim, Hex("5A5B07230000050005009606000400000094") + Hex("A3C1A3C203"));

    const QByteArray answer = Transact(sim.devicePath(), 115200, Hex("5A5B0784FE"), 48);
    EXPECT_EQ(answer.left(3), Hex("000600")) << "length 6, large font";
    EXPECT_EQ(answer.mid(3, 6), Hex("A3C1A3C2A3C3"));
    // Repeat endlessly, no background bar, display items 3; the static caption two
    // 48-dot characters (12 bytes) wide, 48 lines high, at 5,150, look 06; interval on.
    EXPECT_EQ(answer.mid(9).toHex().toUpper(),
              QByteArray("1A0000001000000300000000000000000000000000000000000000"
                         "800C00300500960600000001"));
}

TEST(SimCaptions, StaticReadBackAnswersTheStaticLayer) {
    SimProcess sim({"--devices", "7"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(Ask(sim, "5A5B07905509"), Hex("00000000")) << "nothing static yet";

    // A picture of 8 x 2 dots takes the static layer: its width in bytes and its rows.
    EXPECT_EQ(Transact(sim.devicePath(), 115200,
                       Hex("5A5BFF880100020000000000000000000003") + Hex("FF817E"), 1),
              Hex("7E"));
    EXPECT_EQ(Ask(sim, "5A5B07905509"), Hex("02010002"));

    // A static caption replaces it and reads back as it was sent.
    Send(sim, Hex("5A5B07230000050005009606000400000094") + Hex("A3C1A3C203"));
    EXPECT_EQ(Ask(sim, "5A5B07905509"), Hex("01300004A3C1A3C2"));
    Send(sim, Hex("5A5B07230001050005009626000501001EAB") + Hex("A3C1FFA3C2FC"));
    EXPECT_EQ(Ask(sim, "5A5B07905509"), Hex("01200005A3C1FFA3C2"));
    EXPECT_EQ(SimDevice(sim, 0)["shows"].toObject()["static_caption"].toObject()["text"].toString(),
              QString::fromUtf8("Ａ\nＢ"));
}

TEST(SimCaptions, DisplayTimeRunsOutWithoutFurtherFrames) {
    SimProcess sim({"--devices", "7"});
    ASSERT_TRUE(sim.started());
    Send(sim, Hex("5A5B0722000000") + Hex("000006") + Hex("A3C1A3C2A3C365"));
    Send(sim, Hex("5A5B0724000001") + Hex("01"));  // 1 second

    const QJsonObject end = WaitForSimLogEntry(
        sim, [](const QJsonObject& entry) { return entry["event"] == "display ended"; }, 3000);
    ASSERT_FALSE(end.isEmpty());
    EXPECT_EQ(end["what"].toString(), "scrolling caption");
    const QJsonObject timeFrame = SimLog(sim, "frame").last();
    EXPECT_EQ(timeFrame["command"].toString(), "0x24");
    EXPECT_GE(end["ms"].toInteger() - timeFrame["ms"].toInteger(), 1000);
    EXPECT_TRUE(WaitForSimState(sim, [](const QJsonObject& state) {
        const QJsonObject device = state["devices"].toArray().first().toObject();
        return !device["shows"].toObject().contains("scrolling_caption");
    }));
}

}  // namespace
}  // namespace zimu::test
