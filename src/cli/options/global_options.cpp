/*
 * Holds the table of global options and the parser that lifts them out of the command line
 * wherever they stand. Each entry carries its help, an optional short name, a take function that
 * stores and checks its value in GlobalOptions, and the message shown when take refuses.
 * ParseGlobalOptions finds entries by the same name matching and passes every other word after the
 * command name on in commandArgs, for ParseCommandArgs. The help text and GlobalOptionNames are
 * built from the same table.
 */
#include "cli/options/global_options.h"

#include <QRegularExpression>

#include "cli/options/help_text.h"
#include "fields/address_fields.h"
#include "link/baud_table.h"
#include "link/port_map.h"
#include "settings/stored_choices.h"

namespace zimu::cli {

std::optional<int> ParsePortName(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^COM([0-9]{1,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The text is trimmed and matched without regard to case, so " com3 " gives 3; "COM123" fails
    // the two-digit pattern.
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int k = match.captured(1).toInt();
    // The upper bound is PortMap::kPortCount, so "COM0" and any number past the map's ports give
    // nothing.
    if (k < 1 || k > PortMap::kPortCount) {
        return std::nullopt;
    }
    return k;
}

std::optional<int> ParseBaudRate(const QString& text) {
    const auto value = ParseDecimal(text);
    // The million bound comes before the cast. An int cast of 4294976896 could wrap to 9600 and
    // then pass the table check.
    if (!value || *value < 0 || *value > 1'000'000 || !BaudIndexOf(static_cast<int>(*value))) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<long long> ParseDecimal(const QString& text) {
    // At most fifteen digits keeps every match below 10^15, so toLongLong cannot overflow. Texts
    // such as "4.0", "1e3" and "" give nothing.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return trimmed.toLongLong();
}

std::optional<TargetOption> ParseTargetOption(const QString& text) {
    TargetOption option;
    // Compared exactly and untrimmed, so "Broadcast" or " queue" fall through to the address
    // reading.
    if (text == QLatin1String("broadcast")) {
        option.choice = TargetChoice::Broadcast;
    } else if (text == QLatin1String("queue")) {
        option.choice = TargetChoice::Queue;
    } else if (const auto address = AddressBoxValueOf(text).address) {
        option.choice = TargetChoice::OneAddress;
        option.address = *address;
    } else {
        return std::nullopt;
    }
    return option;
}

const std::vector<GlobalOption>& GlobalOptionTable() {
    // Built once. Its order is the order of GlobalOptionAt's search and of the help listing. The
    // lambdas capture nothing, so they convert to the take function pointer.
    static const std::vector<GlobalOption> table = {
        {{QStringLiteral("--data-dir"), QStringLiteral("DIR"),
          QStringLiteral("program folder with \"savefiles\", made when missing (default:\n"
                         "$ZIMU_HOME, else the program's folder when writable and not a\n"
                         "system one such as /usr/bin, else $XDG_DATA_HOME/zimu)")},
         QString(),
         [](const QString& value, GlobalOptions& o) {
             // The value is stored before the check, so "--data-dir=" is refused with "--data-dir
             // needs a folder".
             o.dataDir = value;
             return !value.isEmpty();
         },
         QStringLiteral("--data-dir needs a folder")},
        {{QStringLiteral("--port"), QStringLiteral("COMk"),
          QStringLiteral("serial port COM1-COM18 through the port map (savefiles/PORTS.TXT,\n"
                         "default /dev/ttyS(k-1)); default: the stored choice (COM.TXT)")},
         QString(),
         [](const QString& value, GlobalOptions& o) {
             o.portNumber = ParsePortName(value);
             return o.portNumber.has_value();
         },
         QStringLiteral("--port needs COM1 to COM18")},
        {{QStringLiteral("--device"), QStringLiteral("PATH"),
          QStringLiteral("serial device path, or tcp://HOST:PORT or rfc2217://HOST:PORT\n"
                         "(a network serial server), instead of --port")},
         QString(),
         [](const QString& value, GlobalOptions& o) {
             o.devicePath = value;
             return !value.isEmpty();
         },
         QStringLiteral("--device needs a device path")},
        {{QStringLiteral("--baud"), QStringLiteral("RATE"),
          QStringLiteral("line speed 1200 2400 4800 9600 19200 38400 57600 115200;\n"
                         "default: the stored rate (BTL.TXT), else 115200")},
         QString(),
         [](const QString& value, GlobalOptions& o) {
             o.baudRate = ParseBaudRate(value);
             return o.baudRate.has_value();
         },
         QStringLiteral("--baud needs one of 1200 2400 4800 9600 19200 38400 57600 115200")},
        {{QStringLiteral("--target"), QStringLiteral("T"),
          QStringLiteral("where targeted commands go: broadcast, an address 0-255, or\n"
                         "queue (the checked rows of `book list`); default: the stored\n"
                         "choice (Gb_Dl_Dz.TXT)")},
         QString(),
         [](const QString& value, GlobalOptions& o) {
             // Only the text is kept; parsing it here serves to refuse a bad target before any
             // command runs.
             o.target = value;
             return ParseTargetOption(value).has_value();
         },
         QStringLiteral("--target needs broadcast, queue or an address 0-255")},
        {{QStringLiteral("--mode"), QStringLiteral("N"),
          QStringLiteral("send mode 0-6: 0 滚动—大号字, 1 滚动—小号字, 2 静止—大号字,\n"
                         "3 静止—小号字, 4 静止临时图文, 5 静止开机图文, 6 二维码或台标;\n"
                         "default: the mode the window closed with (end_fs_mode.txt), else 5")},
         QString(),
         [](const QString& value, GlobalOptions& o) {
             const auto mode = ParseDecimal(value);
             // A value outside 0 to StoredChoices::kMaxSendMode, or a word like "x", is refused,
             // and sendMode stays unset.
             if (!mode || *mode < 0 || *mode > StoredChoices::kMaxSendMode) {
                 return false;
             }
             o.sendMode = static_cast<int>(*mode);
             return true;
         },
         QStringLiteral("--mode needs a send mode from 0 to 6")},
        {{QStringLiteral("--yes"), QString(),
          QStringLiteral("answer the program's questions with Yes (otherwise No)")},
         QStringLiteral("-y"),
         [](const QString&, GlobalOptions& o) { return o.answerYes = true; },
         QString()},
        {{QStringLiteral("--version"), QString(), QStringLiteral("the program's version")},
         QString(),
         [](const QString&, GlobalOptions& o) { return o.version = true; },
         QString()},
        {{QStringLiteral("--help"), QString(),
          QStringLiteral("this text; `zimu-cli help COMMAND` or `COMMAND --help` for one command")},
         QStringLiteral("-h"),
         [](const QString&, GlobalOptions& o) { return o.help = true; },
         QString()},
    };
    return table;
}

namespace {

// "--name" or "--name=value" for an option with a value; the name or the short
// name exactly for a flag.
bool Names(const GlobalOption& global, const QString& arg) {
    const CommandOption& option = global.option;
    if (option.valueName.isEmpty()) {
        // A flag must match whole, so "--yes=1" is not a global option. Options with a value have
        // no short form here.
        return arg == option.name || (!global.shortName.isEmpty() && arg == global.shortName);
    }
    // The '=' keeps "--portx" from counting as "--port".
    return arg == option.name || arg.startsWith(option.name + QLatin1Char('='));
}

const GlobalOption* GlobalOptionAt(const QString& arg) {
    for (const GlobalOption& global : GlobalOptionTable()) {
        if (Names(global, arg)) {
            return &global;
        }
    }
    return nullptr;
}

// Takes the global option at args[i] (and its value) into o; false with the error.
bool TakeGlobalOption(const GlobalOption& global, const QStringList& args, qsizetype& i,
                      GlobalOptions& o) {
    const QString& arg = args[i];
    QString value;
    if (!global.option.valueName.isEmpty()) {
        // Names accepted arg as the bare name or the name plus '=', so a longer arg is the "="
        // form and its value starts after the '='. "--port=" gives an empty value, which take
        // refuses.
        if (arg.size() > global.option.name.size()) {
            value = arg.mid(global.option.name.size() + 1);  // "--name=value"
        } else if (i + 1 < args.size()) {
            // The next word is used even when it begins with '-': "--data-dir --yes" sets the
            // folder to "--yes".
            value = args[++i];
        } else {
            // At the end of args there is no value left; the caller then reports the option's own
            // message, for example "--port needs COM1 to COM18".
            return false;
        }
    }
    return global.take(value, o);
}

// The command's own option at args[i], if it declares one by that name.
const CommandOption* CommandOptionAt(const QString& arg,
                                     const std::vector<CommandOption>* options) {
    if (options == nullptr) {
        return nullptr;
    }
    for (const CommandOption& option : *options) {
        if (arg == option.name || arg.startsWith(option.name + QLatin1Char('='))) {
            return &option;
        }
    }
    return nullptr;
}

bool IsHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

}  // namespace

GlobalParse ParseGlobalOptions(const QStringList& args, const CommandOptionsOf& commandOptions) {
    GlobalParse parse;
    GlobalOptions& o = parse.options;
    const std::vector<CommandOption>* ownOptions = nullptr;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // These checks apply only after the command name, and the command's own options are tried
        // before the global table. In "--baud 9600 factory-reset --baud 4800", the first --baud
        // sets baudRate and the second goes to the command together with 4800.
        if (!o.command.isEmpty()) {
            if (arg == QLatin1String("--")) {
                // mid(i) keeps the "--" itself, so ParseCommandArgs also sees it and treats the
                // rest as positionals.
                o.commandArgs += args.mid(i);
                break;
            }
            // The command's own option keeps its value, even one that looks like an option.
            if (const CommandOption* own = CommandOptionAt(arg, ownOptions)) {
                o.commandArgs << arg;
                // A missing value at the end is left for ParseCommandArgs to report.
                if (!own->valueName.isEmpty() && !arg.contains(QLatin1Char('=')) &&
                    i + 1 < args.size()) {
                    o.commandArgs << args[++i];
                }
                continue;
            }
            // Help after the command is the command's help.
            if (IsHelp(arg)) {
                // The word is kept in commandArgs rather than setting o.help, so main's
                // AsksForHelp finds it.
                o.commandArgs << arg;
                continue;
            }
        }
        // A lone "-" is a word. "-5" goes through the option checks and, after a command, is
        // handed on below, where ParseCommandArgs takes it as a positional.
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (o.command.isEmpty()) {
                o.command = arg;
                // commandOptions may be an empty function, which leaves the command with no
                // options of its own.
                ownOptions = commandOptions ? commandOptions(arg) : nullptr;
            } else {
                o.commandArgs << arg;
            }
            continue;
        }
        if (const GlobalOption* global = GlobalOptionAt(arg)) {
            if (!TakeGlobalOption(*global, args, i, o)) {
                parse.error = global->error;
                return parse;
            }
            continue;
        }
        if (o.command.isEmpty()) {
            parse.error = QStringLiteral("unknown option %1").arg(arg);
            return parse;
        }
        o.commandArgs << arg;  // the command's parser says what is wrong with it
    }
    // Checked after all the words, so the order of --port and --device does not matter. The parsed
    // options are still returned with the error.
    if (o.portNumber && !o.devicePath.isEmpty()) {
        parse.error = QStringLiteral("give --port or --device, not both");
    }
    return parse;
}

QString GlobalOptionsHelp() {
    std::vector<CommandOption> options;
    for (const GlobalOption& global : GlobalOptionTable()) {
        // Only the CommandOption part is listed, so short names such as -y do not appear in the
        // help.
        options.push_back(global.option);
    }
    return QStringLiteral("Global options (before or after the command):\n") +
           FormatHelpRows(OptionRows(options));
}

QString GlobalOptionNames() {
    QStringList names;
    for (const GlobalOption& global : GlobalOptionTable()) {
        // --help and --version are about the program, not about how a command runs.
        if (global.option.name != u"--help" && global.option.name != u"--version") {
            names << global.option.name;
        }
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace zimu::cli
