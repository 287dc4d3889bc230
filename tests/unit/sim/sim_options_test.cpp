// zimu-sim's command line: devices, their items and the global defaults.
#include <gtest/gtest.h>

#include "sim/sim_options.h"

namespace zimu::sim {
namespace {

// Returns the parsed options of arguments that should parse. An OptionsError is reported with its
// message as a test failure, and a default SimOptions is returned so later checks fail instead of
// std::get throwing.
SimOptions Parsed(const QStringList& args) {
    const auto result = ParseSimOptions(args);
    if (const auto* error = std::get_if<OptionsError>(&result)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    return std::get<SimOptions>(result);
}

// Gives the parse error's message, or an empty QString when the arguments parse, so tests can
// search the text.
QString ErrorOf(const QStringList& args) {
    const auto result = ParseSimOptions(args);
    const auto* error = std::get_if<OptionsError>(&result);
    return error ? error->message : QString();
}

// With no arguments: one device at address 0, 115200 baud, version 0x12, line baud 115200, a 500
// ms frame timeout, no pacing and no close-after limit.
TEST(SimOptions, OneDeviceAtAddressZeroByDefault) {
    const SimOptions options = Parsed({});
    ASSERT_EQ(options.devices.size(), 1);
    EXPECT_EQ(options.devices[0].address, 0);
    EXPECT_EQ(options.devices[0].baud, 115200);
    EXPECT_EQ(options.devices[0].version, 0x12);
    EXPECT_EQ(options.lineBaud, 115200);
    EXPECT_EQ(options.frameTimeoutMs, 500);
    EXPECT_FALSE(options.pace);
    EXPECT_FALSE(options.closeAfterBytes.has_value());
}

// --data-dir places every file its own option does not, under the names a program
// folder of zimu expects; an option given keeps its own path.
TEST(SimOptions, DataDirIsTheDefaultFolderOfTheLinkLogStateAndScreens) {
    // Without --data-dir no path is filled in; each stays empty.
    const SimOptions none = Parsed({});
    EXPECT_EQ(none.linkPath, QString());
    EXPECT_EQ(none.logPath, QString());
    EXPECT_EQ(none.statePath, QString());
    EXPECT_EQ(none.screenDir, QString());

    const SimOptions all = Parsed({"--data-dir", "/srv/demo"});
    EXPECT_EQ(all.dataDir, QStringLiteral("/srv/demo"));
    EXPECT_EQ(all.linkPath, QStringLiteral("/srv/demo/zimu-sim.tty"));
    EXPECT_EQ(all.logPath, QStringLiteral("/srv/demo/zimu-sim.log"));
    EXPECT_EQ(all.statePath, QStringLiteral("/srv/demo/zimu-sim-state.json"));
    EXPECT_EQ(all.screenDir, QStringLiteral("/srv/demo/zimu-sim-screen"));

    // Order does not matter. --state before --data-dir and --link after it both keep their own
    // paths, and only the log and screen folder fall under "demo". A relative data dir gives
    // relative paths.
    const SimOptions some = Parsed({"--state", "/tmp/s.json", "--data-dir=demo", "--link", "port"});
    EXPECT_EQ(some.linkPath, QStringLiteral("port"));
    EXPECT_EQ(some.statePath, QStringLiteral("/tmp/s.json"));
    EXPECT_EQ(some.logPath, QStringLiteral("demo/zimu-sim.log"));
    EXPECT_EQ(some.screenDir, QStringLiteral("demo/zimu-sim-screen"));

    // An explicitly empty --data-dir value is rejected rather than taken as a prefix.
    EXPECT_EQ(ErrorOf({"--data-dir", ""}), QStringLiteral("--data-dir: a folder is needed"));
}

TEST(SimOptions, GlobalDefaultsReachEveryDevice) {
    // --baud and --version apply to every listed device, and --baud also sets the line's own rate
    // (lineBaud).
    const SimOptions options =
        Parsed({"--devices", "0,7,12", "--baud", "9600", "--version", "0x21"});
    ASSERT_EQ(options.devices.size(), 3);
    EXPECT_EQ(options.devices[1].address, 7);
    EXPECT_EQ(options.devices[2].address, 12);
    for (const DeviceConfig& device : options.devices) {
        EXPECT_EQ(device.baud, 9600);
        EXPECT_EQ(device.version, 0x21);
    }
    EXPECT_EQ(options.lineBaud, 9600);
}

TEST(SimOptions, DeviceItemsConfigureTheListedDeviceOrAddOne) {
    // Address 5 is listed twice, and the two --device items for 5 configure the two listed devices
    // in order. Address 9 is not listed, so its item appends a third device. "+" joins several
    // commands, hex and decimal mixed: 18 is 0x12. delivery=6 is decimal 6, equal to 0x06.
    const SimOptions options =
        Parsed({"--devices", "5,5", "--device", "5,baud=1200,version=0x07,silent", "--device",
                "5,ignore=0x10+18,delay=300", "--device", "9,wrong-reply=0x06,delivery=6"});
    ASSERT_EQ(options.devices.size(), 3);
    const DeviceConfig& first = options.devices[0];
    EXPECT_EQ(first.baud, 1200);
    EXPECT_EQ(first.version, 0x07);
    EXPECT_TRUE(first.faults.silent);
    const DeviceConfig& second = options.devices[1];
    // Items change only their own device: the second keeps the global 115200 baud and is not
    // silent.
    EXPECT_EQ(second.baud, 115200);
    EXPECT_FALSE(second.faults.silent);
    EXPECT_EQ(second.faults.ignoredCommands, (QSet<quint8>{0x10, 0x12}));
    EXPECT_EQ(second.faults.replyDelayMs, 300);
    const DeviceConfig& added = options.devices[2];
    EXPECT_EQ(added.address, 9);
    EXPECT_EQ(added.faults.wrongReply, std::optional<quint8>(0x06));
    EXPECT_EQ(added.faults.deliveryStatus, std::optional<quint8>(0x06));
}

TEST(SimOptions, LineOptions) {
    const SimOptions options = Parsed({"--link", "/tmp/p", "--log", "l.jsonl", "--state", "s.json",
                                       "--pace", "--close-after", "100", "--frame-timeout", "200"});
    EXPECT_EQ(options.linkPath, "/tmp/p");
    EXPECT_EQ(options.logPath, "l.jsonl");
    EXPECT_EQ(options.statePath, "s.json");
    EXPECT_TRUE(options.pace);
    // The --close-after byte limit is held as a qint64 and is only present when given.
    EXPECT_EQ(options.closeAfterBytes, std::optional<qint64>(100));
    EXPECT_EQ(options.frameTimeoutMs, 200);
}

TEST(SimOptions, MistakesAreNamed) {
    struct Case {
        QStringList args;
        const char* says;
    };
    const QList<Case> cases = {
        {{"--devices", "255"}, "255 is not an address 0-254"},
        {{"--baud", "300"}, "--baud: rate must be one of 1200, 2400"},
        {{"--device", "x"}, "must start with an address"},
        {{"--device", "3,baud=100"}, "rate must be one of"},
        {{"--device", "3,version=256"}, "version must be a byte"},
        {{"--device", "3,loud"}, "unknown item"},
        {{"--device", "3,delay=-1"}, "delay is milliseconds"},
        {{"--close-after", "0"}, "--close-after"},
        {{"--frame-timeout", "abc"}, "--frame-timeout"},
        {{"extra"}, "unexpected argument: extra"},
    };
    // Only a fragment of each message is required, so every case checks that the right option or
    // value is named without fixing the full wording.
    for (const Case& c : cases) {
        const QString error = ErrorOf(c.args);
        EXPECT_TRUE(error.contains(QLatin1String(c.says)))
            << c.args.join(' ').toStdString() << " -> " << error.toStdString();
    }
}

// ParseByteValue reads hex after a 0x or 0X prefix, in either letter case, and decimal otherwise.
// "1F" has no prefix and is not decimal, so it fails, and 256 does not fit in a byte.
TEST(SimOptions, BytesInDecimalOrHex) {
    EXPECT_EQ(ParseByteValue("0x1F"), std::optional<int>(31));
    EXPECT_EQ(ParseByteValue("0X1f"), std::optional<int>(31));
    EXPECT_EQ(ParseByteValue("31"), std::optional<int>(31));
    EXPECT_FALSE(ParseByteValue("256").has_value());
    EXPECT_FALSE(ParseByteValue("1F").has_value());
    EXPECT_FALSE(ParseByteValue("").has_value());
}

}  // namespace
}  // namespace zimu::sim
