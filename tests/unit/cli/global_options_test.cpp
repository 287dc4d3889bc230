// The rules that split zimu-cli's words between the program and the command.
#include <gtest/gtest.h>

#include <map>

#include "cli/options/global_options.h"

namespace zimu::cli {
namespace {

// A few commands with options of their own, as the command table declares them.
const std::vector<CommandOption>* TestCommandOptions(const QString& name) {
    // The map is built once, on the first call, and a name not in it gives nullptr. restart is
    // listed with no options, so every option after it is tried as a global one.
    static const std::map<QString, std::vector<CommandOption>> table = {
        {QStringLiteral("factory-reset"),
         {{QStringLiteral("--baud"), QStringLiteral("RATE")},
          {QStringLiteral("--delete-boot-captions"), QString()}}},
        {QStringLiteral("send"),
         {{QStringLiteral("--reply"), QStringLiteral("N")},
          {QStringLiteral("--timeout"), QStringLiteral("MS")}}},
        {QStringLiteral("chars"),
         {{QStringLiteral("--shift"), QStringLiteral("V")},
          {QStringLiteral("--mode"), QStringLiteral("4|5")}}},
        {QStringLiteral("restart"), {}},
    };
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Every field after error has a default, so a brace initializer may stop early. The trailing
// values set, in order, port, baud, target, yes, help and version; for example, {..., "", 3}
// expects COM3.
struct Case {
    QStringList args;
    QString command;
    QStringList commandArgs;
    QString error;
    // A few global options the case is about.
    std::optional<int> port = std::nullopt;
    std::optional<int> baud = std::nullopt;
    QString target = {};
    bool yes = false;
    bool help = false;
    bool version = false;
};

// Global options may come before or after the command, and --port accepts lower-case com3. After
// the command, an option the command declares goes to commandArgs together with its value, even if
// that value starts with dashes. So --baud before factory-reset is the program's 1200, while
// --baud after it is left to the command.
TEST(GlobalOptionsTest, WordsSplitBetweenTheProgramAndTheCommand) {
    // A missing value and a value outside the list give this same message.
    const QString baudError =
        QStringLiteral("--baud needs one of 1200 2400 4800 9600 19200 38400 57600 115200");
    // An unknown option before the command is refused, and --yes=1 is refused as unknown because
    // --yes takes no value. -h before the command sets help and still records the command, while
    // --help after it is passed on as a word; --version is the program's on either side. No words
    // at all give no command and no error. --port and --device conflict even when they stand on
    // opposite sides of the command.
    const Case cases[] = {
        // Before or after the command, "--name value" or "--name=value".
        {{"--port", "COM3", "restart"}, "restart", {}, "", 3},
        {{"restart", "--port", "COM3"}, "restart", {}, "", 3},
        {{"--port=com3", "restart"}, "restart", {}, "", 3},
        {{"-y", "restart"}, "restart", {}, "", std::nullopt, std::nullopt, "", true},
        {{"restart", "--yes"}, "restart", {}, "", std::nullopt, std::nullopt, "", true},
        {{"--target", "queue", "restart"}, "restart", {}, "", std::nullopt, std::nullopt, "queue"},
        // An option the command declares itself is the command's, with its value.
        {{"factory-reset", "--baud", "9600"}, "factory-reset", {"--baud", "9600"}, ""},
        {{"factory-reset", "--baud=9600"}, "factory-reset", {"--baud=9600"}, ""},
        {{"--baud", "1200", "factory-reset", "--baud", "9600"},
         "factory-reset",
         {"--baud", "9600"},
         "",
         std::nullopt,
         1200},
        {{"restart", "--baud", "9600"}, "restart", {}, "", std::nullopt, 9600},
        {{"chars", "--mode", "4", "x"}, "chars", {"--mode", "4", "x"}, ""},
        // The command's option keeps a value that looks like an option.
        {{"send", "5A", "--reply", "--yes"}, "send", {"5A", "--reply", "--yes"}, ""},
        {{"chars", "--shift", "-5", "x"}, "chars", {"--shift", "-5", "x"}, ""},
        // After "--" everything is the command's.
        {{"send", "--", "--yes", "--port"}, "send", {"--", "--yes", "--port"}, ""},
        // An unknown option after the command is left to the command; before it, refused.
        {{"send", "5A", "--bogus"}, "send", {"5A", "--bogus"}, ""},
        {{"--bogus", "send"}, "", {}, "unknown option --bogus"},
        {{"--yes=1", "restart"}, "", {}, "unknown option --yes=1"},
        {{"restart", "-1", "-"}, "restart", {"-1", "-"}, ""},
        // Help: before the command the program's flag, after it the command's word.
        {{"--help"}, "", {}, "", std::nullopt, std::nullopt, "", false, true},
        {{"-h", "send"}, "send", {}, "", std::nullopt, std::nullopt, "", false, true},
        {{"send", "--help"}, "send", {"--help"}, ""},
        {{"send", "-h"}, "send", {"-h"}, ""},
        {{"--version"}, "", {}, "", std::nullopt, std::nullopt, "", false, false, true},
        {{"restart", "--version"},
         "restart",
         {},
         "",
         std::nullopt,
         std::nullopt,
         "",
         false,
         false,
         true},
        {{}, "", {}, ""},
        // Values the program refuses.
        {{"--port", "COM19", "restart"}, "", {}, "--port needs COM1 to COM18"},
        {{"restart", "--port"}, "", {}, "--port needs COM1 to COM18"},
        {{"--baud", "1234", "restart"}, "", {}, baudError},
        {{"restart", "--baud"}, "", {}, baudError},
        {{"--data-dir=", "restart"}, "", {}, "--data-dir needs a folder"},
        {{"--device", "", "restart"}, "", {}, "--device needs a device path"},
        {{"--mode", "7", "restart"}, "", {}, "--mode needs a send mode from 0 to 6"},
        {{"--mode", "x", "restart"}, "", {}, "--mode needs a send mode from 0 to 6"},
        {{"--target", "256", "restart"},
         "",
         {},
         "--target needs broadcast, queue or an address 0-255"},
        {{"--port", "COM1", "restart", "--device", "/dev/null"},
         "",
         {},
         "give --port or --device, not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The test table lets the parser tell command-declared options from global ones.
        const GlobalParse parse = ParseGlobalOptions(c.args, TestCommandOptions);
        EXPECT_EQ(parse.error, c.error);
        // When an error is expected, the options are not compared.
        if (!c.error.isEmpty()) {
            continue;
        }
        const GlobalOptions& o = parse.options;
        EXPECT_EQ(o.command, c.command);
        EXPECT_EQ(o.commandArgs, c.commandArgs);
        EXPECT_EQ(o.portNumber, c.port);
        EXPECT_EQ(o.baudRate, c.baud);
        EXPECT_EQ(o.target, c.target);
        EXPECT_EQ(o.answerYes, c.yes);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
    }
}

// Global options before the command fill their fields in either value form. --baud after restart
// is global because restart declares no options, and portNumber stays empty without --port.
TEST(GlobalOptionsTest, ValuesReachTheirFields) {
    const GlobalParse parse = ParseGlobalOptions(
        {"--data-dir", "/tmp/z", "--device=/dev/ttyUSB0", "--mode", "3", "restart", "--baud=57600"},
        TestCommandOptions);
    ASSERT_EQ(parse.error, QString());
    EXPECT_EQ(parse.options.dataDir, QStringLiteral("/tmp/z"));
    EXPECT_EQ(parse.options.devicePath, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(parse.options.sendMode, 3);
    EXPECT_EQ(parse.options.baudRate, 57600);
    EXPECT_EQ(parse.options.portNumber, std::nullopt);
}

// With no table passed, --baud after factory-reset is taken as global, and the command gets no
// arguments at all.
TEST(GlobalOptionsTest, WithoutACommandTableEveryOptionAfterTheCommandIsTried) {
    const GlobalParse parse = ParseGlobalOptions({"factory-reset", "--baud", "9600"});
    EXPECT_EQ(parse.error, QString());
    EXPECT_EQ(parse.options.baudRate, 9600);
    EXPECT_EQ(parse.options.commandArgs, QStringList());
}

TEST(GlobalOptionsTest, ValueParsers) {
    // Port names are trimmed and matched without regard to case, and only COM1 to COM18 are
    // accepted.
    EXPECT_EQ(ParsePortName("COM1"), 1);
    EXPECT_EQ(ParsePortName("com18"), 18);
    EXPECT_EQ(ParsePortName(" COM7 "), 7);
    for (const char* bad : {"COM0", "COM19", "COM", "3", "COM1x", "/dev/ttyS0"}) {
        EXPECT_EQ(ParsePortName(bad), std::nullopt) << bad;
    }
    // Only these eight rates are accepted; 300, 230400, signs, decimals and empty text are
    // refused.
    for (int rate : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
        EXPECT_EQ(ParseBaudRate(QString::number(rate)), rate);
    }
    for (const char* bad : {"300", "9601", "-9600", "9600.0", "", "230400"}) {
        EXPECT_EQ(ParseBaudRate(bad), std::nullopt) << bad;
    }
    // ParseDecimal trims blanks, takes an optional sign and accepts up to 15 digits. Sixteen
    // digits, hex, exponents, fractions and a lone sign are refused.
    EXPECT_EQ(ParseDecimal(" -12 "), -12);
    EXPECT_EQ(ParseDecimal("+7"), 7);
    EXPECT_EQ(ParseDecimal("999999999999999"), 999999999999999LL);
    for (const char* bad : {"1.5", "1e3", "", "-", "0x10", "1234567890123456"}) {
        EXPECT_EQ(ParseDecimal(bad), std::nullopt) << bad;
    }
    // Target names are matched in lower case only, as the refused Broadcast shows, and an address
    // must be 0-255.
    const auto queue = ParseTargetOption("queue");
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->choice, TargetChoice::Queue);
    const auto address = ParseTargetOption("255");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->choice, TargetChoice::OneAddress);
    EXPECT_EQ(address->address, 255);
    EXPECT_EQ(ParseTargetOption("Broadcast"), std::nullopt);
    EXPECT_EQ(ParseTargetOption("256"), std::nullopt);
}

// The whole text is compared, so any change in the option table's wording fails here. Descriptions
// start at column 18: two blanks, the 14 characters of "--data-dir DIR", then two more, and
// continuation lines are indented to the same column.
TEST(GlobalOptionsTest, HelpIsMadeFromTheTable) {
    EXPECT_EQ(
        GlobalOptionsHelp(),
        QStringLiteral(
            "Global options (before or after the command):\n"
            "  --data-dir DIR  program folder with \"savefiles\", made when missing (default:\n"
            "                  $ZIMU_HOME, else the program's folder when writable and not a\n"
            "                  system one such as /usr/bin, else $XDG_DATA_HOME/zimu)\n"
            "  --port COMk     serial port COM1-COM18 through the port map "
            "(savefiles/PORTS.TXT,\n"
            "                  default /dev/ttyS(k-1)); default: the stored choice (COM.TXT)\n"
            "  --device PATH   serial device path, or tcp://HOST:PORT or rfc2217://HOST:PORT\n"
            "                  (a network serial server), instead of --port\n"
            "  --baud RATE     line speed 1200 2400 4800 9600 19200 38400 57600 115200;\n"
            "                  default: the stored rate (BTL.TXT), else 115200\n"
            "  --target T      where targeted commands go: broadcast, an address 0-255, or\n"
            "                  queue (the checked rows of `book list`); default: the stored\n"
            "                  choice (Gb_Dl_Dz.TXT)\n"
            "  --mode N        send mode 0-6: 0 滚动—大号字, 1 滚动—小号字, 2 静止—大号字,\n"
            "                  3 静止—小号字, 4 静止临时图文, 5 静止开机图文, 6 二维码或台标;\n"
            "                  default: the mode the window closed with (end_fs_mode.txt), else "
            "5\n"
            "  --yes           answer the program's questions with Yes (otherwise No)\n"
            "  --version       the program's version\n"
            "  --help          this text; `zimu-cli help COMMAND` or `COMMAND --help` for one "
            "command"));
    // The list holds the options that set up the program, without --version and --help.
    EXPECT_EQ(GlobalOptionNames(),
              QStringLiteral("--data-dir, --port, --device, --baud, --target, --mode, --yes"));
}

}  // namespace
}  // namespace zimu::cli
