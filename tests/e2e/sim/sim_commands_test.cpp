// zimu-sim's device commands, one transaction at a time as the program makes them.
#include <gtest/gtest.h>

#include "sim_files.h"
#include "sim_line.h"
#include "sim_process.h"
#include "sim_test_util.h"

namespace zimu::test {
namespace {

// One single-frame exchange: the simulator arguments, the frame as hex, and the expected answer as
// uppercase hex.
struct ReplyCase {
    const char* name;
    const char* what;
    QStringList args;
    const char* frame;
    const char* reply;  // hex; empty: no answer
};

// Failure output prints the readable description rather than the hex.
void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.what;
}

class SimReplies : public ::testing::TestWithParam<ReplyCase> {};

// A new simulator for every case keeps addresses, speeds and counters from leaking between cases.
TEST_P(SimReplies, AnswersAsTheDeviceWould) {
    const ReplyCase& c = GetParam();
    SimProcess sim(c.args);
    ASSERT_TRUE(sim.started());
    // Comparing uppercase hex text makes a missing answer equal the empty reply string and shows
    // mismatches as hex.
    EXPECT_EQ(Ask(sim, c.frame).toHex().toUpper(), QByteArray(c.reply)) << c.what;
}

// The third frame byte is the address: FF is broadcast, and a device answers only FF or its own
// address. The version query answers only when its parameters are exactly 01 02. Only the E5
// restart and the factory reset acknowledge with 88. The 15 05 restart, the address write and the
// baud change answer nothing. The delivery query answers 00 unless a device option fixes its
// answer.
INSTANTIATE_TEST_SUITE_P(
    Commands, SimReplies,
    ::testing::Values(
        ReplyCase{"VersionDefault", "version, default byte", {}, "5A5BFF100102", "12"},
        ReplyCase{
            "VersionOption", "version from --version", {"--version", "0x21"}, "5A5BFF100102", "21"},
        ReplyCase{"VersionPerDevice",
                  "version per device",
                  {"--device", "10,version=0x05"},
                  "5A5BFF100102",
                  "05"},
        ReplyCase{"VersionOtherParameters",
                  "version query with other parameters",
                  {},
                  "5A5BFF100103",
                  ""},
        ReplyCase{"Address", "address", {"--devices", "10"}, "5A5BFF120000", "0A"},
        ReplyCase{"AddressOwn",
                  "address queried by its own address",
                  {"--devices", "10"},
                  "5A5B0A120000",
                  "0A"},
        ReplyCase{"AddressOther",
                  "address queried by another address",
                  {"--devices", "10"},
                  "5A5B0B120000",
                  ""},
        ReplyCase{"ScanEcho", "scan echo", {"--devices", "3"}, "5A5B03160102", "03"},
        ReplyCase{
            "ScanAbsent", "scan of an absent address", {"--devices", "3"}, "5A5B04160102", ""},
        ReplyCase{"RestartE5", "restart E5", {}, "5A5BFFE5", "88"},
        ReplyCase{"FactoryReset", "factory reset", {}, "5A5BFF150600", "88"},
        ReplyCase{"Restart1505", "restart 15 05 has no answer", {}, "5A5BFF150500", ""},
        ReplyCase{"WriteAddress", "write address has no answer", {}, "5A5BFF110009", ""},
        ReplyCase{"SetBaud", "set baud has no answer", {}, "5A5BFF179907", ""},
        ReplyCase{"DeliveryOk",
                  "delivery query, nothing went wrong",
                  {"--devices", "5"},
                  "5A5B05D2",
                  "00"},
        ReplyCase{"DeliveryFixed",
                  "delivery query, fixed answer",
                  {"--device", "5,delivery=0x06"},
                  "5A5B05D2",
                  "06"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The broadcast write moves the device from 4 to 0x21. Reads and scans then reach it only at 0x21.
TEST(SimCommands, WrittenAddressIsReadBack) {
    SimProcess sim({"--devices", "4"});
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF110021").isEmpty());
    EXPECT_EQ(Ask(sim, "5A5BFF120000"), Hex("21"));
    EXPECT_EQ(Ask(sim, "5A5B21160102"), Hex("21"));
    EXPECT_TRUE(Ask(sim, "5A5B04160102").isEmpty()) << "the old address is gone";
    // State keeps the start-up address next to the current one and counts the writes.
    const QJsonObject device = SimDevice(sim, 0);
    EXPECT_EQ(device["address"].toInt(), 0x21);
    EXPECT_EQ(device["startup_address"].toInt(), 4);
    EXPECT_EQ(device["address_writes"].toInt(), 1);
}

// FF serves as the broadcast address, so a write of 255 is refused and the device stays at 4.
TEST(SimCommands, Address255IsNotWritten) {
    SimProcess sim({"--devices", "4"});
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF1100FF").isEmpty());
    EXPECT_EQ(Ask(sim, "5A5BFF120000"), Hex("04"));
    const QJsonObject entry = SimLog(sim, "frame").first();
    EXPECT_EQ(entry["result"].toString(), "ignored");
    EXPECT_EQ(entry["reason"].toString(), "255 is not a device address");
}

TEST(SimCommands, NewSpeedTakesEffectAfterTheBaudFrame) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF179903").isEmpty());  // index 3 = 9600

    // A frame sent at the old speed is now only noise to the device, yet it is still logged.
    EXPECT_TRUE(Ask(sim, "5A5BFF100102", 115200).isEmpty()) << "115200 is noise to it now";
    EXPECT_EQ(Ask(sim, "5A5BFF100102", 9600), Hex("12"));

    const QJsonObject device = SimDevice(sim, 0);
    EXPECT_EQ(device["baud"].toInt(), 9600);
    EXPECT_EQ(device["baud_changes"].toInt(), 1);
    const QList<QJsonObject> frames = SimLog(sim, "frame");
    // Three frames are logged: the baud change, the refused 115200 query and the accepted 9600
    // query.
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[1]["result"].toString(), "ignored");
    EXPECT_EQ(frames[1]["reason"].toString(), "line speed 115200, device listens at 9600");
    EXPECT_EQ(frames[2]["result"].toString(), "accepted");
    EXPECT_EQ(frames[2]["baud"].toInt(), 9600);
}

// Sub-functions 77 and 99 both change speed. The refused index 8 leaves the device at 115200 and
// is not counted, so two changes remain.
TEST(SimCommands, BothBaudSubFunctionsWorkAndBadIndexIsRefused) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF177708").isEmpty());  // no index 8
    EXPECT_EQ(Ask(sim, "5A5BFF100102"), Hex("12"));
    EXPECT_TRUE(Ask(sim, "5A5BFF177704").isEmpty());  // 19200
    EXPECT_EQ(Ask(sim, "5A5BFF100102", 19200), Hex("12"));
    EXPECT_TRUE(Ask(sim, "5A5BFF179907", 19200).isEmpty());  // 115200
    EXPECT_EQ(Ask(sim, "5A5BFF100102", 115200), Hex("12"));
    EXPECT_EQ(SimDevice(sim, 0)["baud_changes"].toInt(), 2);
}

// --baud sets the start-up speed to 19200. The device is then moved to address 9 and 115200, the
// values a factory reset must undo.
TEST(SimCommands, FactoryResetRestoresStartUpAddressAndSpeed) {
    SimProcess sim({"--devices", "4", "--baud", "19200"});
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(Ask(sim, "5A5BFF110009", 19200).isEmpty());
    EXPECT_TRUE(Ask(sim, "5A5BFF177707", 19200).isEmpty());
    EXPECT_EQ(Ask(sim, "5A5BFF120000", 115200), Hex("09"));

    // The acknowledgement goes out before the speed reverts, so it is read at 115200.
    EXPECT_EQ(Ask(sim, "5A5BFF150600", 115200), Hex("88")) << "acknowledged at the old speed";

    EXPECT_TRUE(Ask(sim, "5A5BFF120000", 115200).isEmpty());
    EXPECT_EQ(Ask(sim, "5A5BFF120000", 19200), Hex("04"));
    const QJsonObject device = SimDevice(sim, 0);
    EXPECT_EQ(device["address"].toInt(), 4);
    EXPECT_EQ(device["baud"].toInt(), 19200);
    EXPECT_EQ(device["factory_resets"].toInt(), 1);
}

// Each of the three commands changes one of the choices that a factory reset puts back.
TEST(SimCommands, FactoryResetClearsDisplayChoices) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    Ask(sim, "5A5BFF13010200");  // display items: only static pictures, saved
    Ask(sim, "5A5BFF140300");    // video source 3
    Ask(sim, "5A5BFF190000");    // captions off
    QJsonObject device = SimDevice(sim, 0);
    EXPECT_EQ(device["saved_display_mask"].toInt(), 2);
    EXPECT_EQ(device["video_source"].toInt(), 3);
    EXPECT_FALSE(device["captions_on"].toBool());

    EXPECT_EQ(Ask(sim, "5A5BFF150600"), Hex("88"));
    device = SimDevice(sim, 0);
    // After the reset, both the current and the saved display mask are 7, video source is 0 and
    // captions are on.
    EXPECT_EQ(device["display_mask"].toInt(), 7);
    EXPECT_EQ(device["saved_display_mask"].toInt(), 7);
    EXPECT_EQ(device["video_source"].toInt(), 0);
    EXPECT_TRUE(device["captions_on"].toBool());
}

// Both restart forms count, though only E5 answers. That gives two restarts and one answer.
TEST(SimCommands, RestartsAreCounted) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(Ask(sim, "5A5BFFE5"), Hex("88"));
    EXPECT_TRUE(Ask(sim, "5A5BFF150500").isEmpty());
    EXPECT_EQ(SimDevice(sim, 0)["restarts"].toInt(), 2);
}

// The byte after 13 says whether the mask is saved. A restart drops the unsaved mask 1 and returns
// to the saved 3.
TEST(SimCommands, RestartFallsBackToSavedDisplayItems) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    Ask(sim, "5A5BFF13010300");  // mask 3, saved
    Ask(sim, "5A5BFF13000100");  // mask 1, not saved
    EXPECT_EQ(SimDevice(sim, 0)["display_mask"].toInt(), 1);
    Ask(sim, "5A5BFFE5");
    EXPECT_EQ(SimDevice(sim, 0)["display_mask"].toInt(), 3);
}

// One broadcast frame carries three addresses. Since nothing answers it, the test polls state
// until every device shows function switch 10, which is 0x0A in the frame.
TEST(SimCommands, FunctionSwitchIsRecorded) {
    SimProcess sim({"--devices", "5,7,9"});
    ASSERT_TRUE(sim.started());
    SimLine line(sim.devicePath(), 115200);
    line.write(Hex("5A5BFF13000A03050709"));  // resume intermittent scrolling on 5, 7, 9
    line.close();
    EXPECT_TRUE(WaitForSimState(sim, [](const QJsonObject& state) {
        for (const QJsonValue& device : state["devices"].toArray()) {
            if (device.toObject()["function_switch"].toInt() != 10) {
                return false;
            }
        }
        return true;
    }));
}

}  // namespace
}  // namespace zimu::test
