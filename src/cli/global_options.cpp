/*
 * Splits the command line into the program-wide options and the command's own words, checking each
 * global value as it is taken. parseGlobalOptions walks the arguments once. The first word without
 * a leading dash (or a lone "-") becomes the command. From then on, the options the command
 * declares, help flags and everything from "--" on pass to the command untouched. Every other dash
 * word goes through takeGlobalOption, which fills GlobalOptions with values checked by
 * parsePortName, parseBaudRate, parseTargetOption and parseDecimal. The first bad value ends the
 * walk with an error, and --port given together with --device is refused at the end.
 */
#include "cli/global_options.h"

#include <QRegularExpression>

#include "cli/target_option.h"
#include "link/baud_table.h"
#include "link/port_map.h"
#include "settings/stored_choices.h"

namespace zimu::cli {

namespace {

// "--name=value" or "--name value"; returns false when the value is missing.
bool takeValue(const QStringList& args, qsizetype& i, const QString& name, QString& value) {
    // The "=" form is tried first, so "--port=COM3" takes "COM3" from the same word. Otherwise the
    // next word is taken whatever it looks like, and i is advanced past it so the caller's loop
    // skips it. "--data-dir=" returns true with an empty value, which is why callers that need
    // text also check isEmpty.
    const QString& arg = args[i];
    if (arg.startsWith(name + QLatin1Char('='))) {
        value = arg.mid(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) {
        return false;
    }
    value = args[++i];
    return true;
}

// Only the bare name or the "name=" form matches, so "--portx" is not taken for "--port".
bool optionIs(const QString& arg, const QString& name) {
    return arg == name || arg.startsWith(name + QLatin1Char('='));
}

}  // namespace

std::optional<int> parsePortName(const QString& text) {
    // One or two digits after "COM", any case, blanks around it trimmed: " com7 " gives 7 and
    // "COM03" gives 3. "COM123" fails the pattern, and "COM0" fails the range check against
    // PortMap::kPortCount.
    static const QRegularExpression pattern(QStringLiteral("^COM([0-9]{1,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int k = match.captured(1).toInt();
    if (k < 1 || k > PortMap::kPortCount) {
        return std::nullopt;
    }
    return k;
}

std::optional<int> parseBaudRate(const QString& text) {
    const auto value = parseDecimal(text);
    // The 1,000,000 bound is checked before the cast to int, so a long number cannot overflow it.
    // Only a rate baudIndexOf knows passes: "9600" gives 9600, "9601" gives nothing.
    if (!value || *value < 0 || *value > 1'000'000 || !baudIndexOf(static_cast<int>(*value))) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<long long> parseDecimal(const QString& text) {
    // At most 15 digits keeps every accepted number far inside long long, so toLongLong cannot
    // overflow. "1.5", "1e3" and "" fail the pattern.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return trimmed.toLongLong();
}

namespace {

// Taken: the option and any value were consumed; NotGlobal: left for the caller to place; Failed:
// a global option with a missing or bad value, error set.
enum class Take { Taken, NotGlobal, Failed };

// Takes the global option at args[i] (and its value) into o; error says why not.
Take takeGlobalOption(const QStringList& args, qsizetype& i, GlobalOptions& o, QString& error) {
    // i moves one further when the value is the next word.
    const QString& arg = args[i];
    QString value;
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
        o.help = true;
    } else if (arg == QLatin1String("--version")) {
        o.version = true;
    } else if (arg == QLatin1String("--yes") || arg == QLatin1String("-y")) {
        o.answerYes = true;
    } else if (optionIs(arg, QStringLiteral("--data-dir"))) {
        // --data-dir and --device also refuse an empty value, as from "--data-dir=".
        if (!takeValue(args, i, QStringLiteral("--data-dir"), value) || value.isEmpty()) {
            error = QStringLiteral("--data-dir needs a folder");
            return Take::Failed;
        }
        o.dataDir = value;
    } else if (optionIs(arg, QStringLiteral("--port"))) {
        // The value is parsed twice, once to check and once to store; the check guarantees the
        // second gives a number.
        if (!takeValue(args, i, QStringLiteral("--port"), value) || !parsePortName(value)) {
            error = QStringLiteral("--port needs COM1 to COM18");
            return Take::Failed;
        }
        o.portNumber = parsePortName(value);
    } else if (optionIs(arg, QStringLiteral("--device"))) {
        if (!takeValue(args, i, QStringLiteral("--device"), value) || value.isEmpty()) {
            error = QStringLiteral("--device needs a device path");
            return Take::Failed;
        }
        o.devicePath = value;
    } else if (optionIs(arg, QStringLiteral("--baud"))) {
        if (!takeValue(args, i, QStringLiteral("--baud"), value) || !parseBaudRate(value)) {
            error =
                QStringLiteral("--baud needs one of 1200 2400 4800 9600 19200 38400 57600 115200");
            return Take::Failed;
        }
        o.baudRate = parseBaudRate(value);
    } else if (optionIs(arg, QStringLiteral("--target"))) {
        // The text is kept as given once parseTargetOption accepts it; left empty, the stored
        // choice applies.
        if (!takeValue(args, i, QStringLiteral("--target"), value) || !parseTargetOption(value)) {
            error = QStringLiteral("--target needs broadcast, queue or an address 0-255");
            return Take::Failed;
        }
        o.target = value;
    } else if (optionIs(arg, QStringLiteral("--mode"))) {
        const bool given = takeValue(args, i, QStringLiteral("--mode"), value);
        // A missing value and a non-number both leave mode empty, so both get the same message as
        // an out-of-range number.
        const auto mode = given ? parseDecimal(value) : std::nullopt;
        if (!mode || *mode < 0 || *mode > StoredChoices::kMaxSendMode) {
            error = QStringLiteral("--mode needs a send mode from 0 to 6");
            return Take::Failed;
        }
        o.sendMode = static_cast<int>(*mode);
    } else {
        return Take::NotGlobal;
    }
    return Take::Taken;
}

// The command's own option at args[i], if it declares one by that name.
const CommandOption* commandOptionAt(const QString& arg,
                                     const std::vector<CommandOption>* options) {
    // With no declared options (unknown command, or no lookup given), no option is the command's
    // own.
    if (options == nullptr) {
        return nullptr;
    }
    for (const CommandOption& option : *options) {
        if (optionIs(arg, option.name)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

GlobalParse parseGlobalOptions(const QStringList& args, const CommandOptionsOf& commandOptions) {
    GlobalParse parse;
    GlobalOptions& o = parse.options;
    const std::vector<CommandOption>* ownOptions = nullptr;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Only after the command name can an option be passed through. Before it, every dash word
        // must be a global option.
        if (!o.command.isEmpty()) {
            if (arg == QLatin1String("--")) {
                // The "--" itself is kept with what follows, so the command's parser sees the
                // separator too.
                o.commandArgs += args.mid(i);
                break;
            }
            // The command's own option keeps its value, even one that looks like an option.
            if (const CommandOption* own = commandOptionAt(arg, ownOptions)) {
                o.commandArgs << arg;
                // The next word is taken as the value only when the option declares a value name,
                // was not written with "=", and a next word exists. So factory-reset's "--baud
                // 9600" goes whole to the command and never meets the global --baud check.
                if (!own->valueName.isEmpty() && !arg.contains(QLatin1Char('=')) &&
                    i + 1 < args.size()) {
                    o.commandArgs << args[++i];
                }
                continue;
            }
            // Help after the command is the command's help.
            if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
                o.commandArgs << arg;
                continue;
            }
        }
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (o.command.isEmpty()) {
                o.command = arg;
                // commandOptions may be empty (the default argument); then no option is the
                // command's own.
                ownOptions = commandOptions ? commandOptions(arg) : nullptr;
            } else {
                o.commandArgs << arg;
            }
            continue;
        }
        QString error;
        // After the command, a global option is still taken as global unless the command declares
        // that name itself.
        switch (takeGlobalOption(args, i, o, error)) {
            case Take::Taken:
                break;
            case Take::Failed:
                parse.error = error;
                return parse;
            case Take::NotGlobal:
                if (o.command.isEmpty()) {
                    parse.error = QStringLiteral("unknown option %1").arg(arg);
                    return parse;
                }
                o.commandArgs << arg;  // the command's parser says what is wrong with it
                break;
        }
    }
    // Checked after the whole walk, so the order of --port and --device does not matter.
    if (o.portNumber && !o.devicePath.isEmpty()) {
        parse.error = QStringLiteral("give --port or --device, not both");
        return parse;
    }
    return parse;
}

QString globalOptionsHelp() {
    return QStringLiteral(
        "Global options (before or after the command):\n"
        "  --data-dir DIR  program folder with \"savefiles\" (default: $ZIMU_HOME, else the\n"
        "                  program's folder when writable, else $XDG_DATA_HOME/zimu)\n"
        "  --port COMk     serial port COM1-COM18 through the port map (savefiles/PORTS.TXT,\n"
        "                  default /dev/ttyS(k-1)); default: the stored choice (COM.TXT)\n"
        "  --device PATH   serial device path instead of --port\n"
        "  --baud RATE     line speed 1200 2400 4800 9600 19200 38400 57600 115200;\n"
        "                  default: the stored rate (BTL.TXT), else 115200\n"
        "  --target T      where targeted commands go: broadcast, an address 0-255, or\n"
        "                  queue (the checked rows of `book list`); default: the stored\n"
        "                  choice (Gb_Dl_Dz.TXT)\n"
        "  --mode N        send mode 0-6: 0 滚动—大号字, 1 滚动—小号字, 2 静止—大号字,\n"
        "                  3 静止—小号字, 4 静止临时图文, 5 静止开机图文, 6 二维码或台标;\n"
        "                  default: the mode the window closed with (end_fs_mode.txt), else 5\n"
        "  --yes           answer the program's questions with Yes (otherwise No)\n"
        "  --version       the program's version\n"
        "  --help          this text; `zimu-cli help COMMAND` or `COMMAND --help` for one command");
}

}  // namespace zimu::cli
