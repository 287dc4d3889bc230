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

bool optionIs(const QString& arg, const QString& name) {
    return arg == name || arg.startsWith(name + QLatin1Char('='));
}

}  // namespace

std::optional<int> parsePortName(const QString& text) {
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
    if (!value || *value < 0 || *value > 1'000'000 || !baudIndexOf(static_cast<int>(*value))) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<long long> parseDecimal(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return trimmed.toLongLong();
}

GlobalParse parseGlobalOptions(const QStringList& args) {
    GlobalParse parse;
    GlobalOptions& o = parse.options;
    qsizetype i = 0;
    for (; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1Char('-'))) {
            break;
        }
        QString value;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (arg == QLatin1String("--yes") || arg == QLatin1String("-y")) {
            o.answerYes = true;
        } else if (optionIs(arg, QStringLiteral("--data-dir"))) {
            if (!takeValue(args, i, QStringLiteral("--data-dir"), value) || value.isEmpty()) {
                parse.error = QStringLiteral("--data-dir needs a folder");
                return parse;
            }
            o.dataDir = value;
        } else if (optionIs(arg, QStringLiteral("--port"))) {
            if (!takeValue(args, i, QStringLiteral("--port"), value) || !parsePortName(value)) {
                parse.error = QStringLiteral("--port needs COM1 to COM18");
                return parse;
            }
            o.portNumber = parsePortName(value);
        } else if (optionIs(arg, QStringLiteral("--device"))) {
            if (!takeValue(args, i, QStringLiteral("--device"), value) || value.isEmpty()) {
                parse.error = QStringLiteral("--device needs a device path");
                return parse;
            }
            o.devicePath = value;
        } else if (optionIs(arg, QStringLiteral("--baud"))) {
            if (!takeValue(args, i, QStringLiteral("--baud"), value) || !parseBaudRate(value)) {
                parse.error = QStringLiteral(
                    "--baud needs one of 1200 2400 4800 9600 19200 38400 57600 115200");
                return parse;
            }
            o.baudRate = parseBaudRate(value);
        } else if (optionIs(arg, QStringLiteral("--target"))) {
            if (!takeValue(args, i, QStringLiteral("--target"), value) ||
                !parseTargetOption(value)) {
                parse.error = QStringLiteral("--target needs broadcast, queue or an address 0-255");
                return parse;
            }
            o.target = value;
        } else if (optionIs(arg, QStringLiteral("--mode"))) {
            const bool given = takeValue(args, i, QStringLiteral("--mode"), value);
            const auto mode = given ? parseDecimal(value) : std::nullopt;
            if (!mode || *mode < 0 || *mode > StoredChoices::kMaxSendMode) {
                parse.error = QStringLiteral("--mode needs a send mode from 0 to 6");
                return parse;
            }
            o.sendMode = static_cast<int>(*mode);
        } else {
            parse.error = QStringLiteral("unknown global option %1").arg(arg);
            return parse;
        }
    }
    if (o.portNumber && !o.devicePath.isEmpty()) {
        parse.error = QStringLiteral("give --port or --device, not both");
        return parse;
    }
    if (i < args.size()) {
        o.command = args[i];
        o.commandArgs = args.mid(i + 1);
    }
    return parse;
}

QString globalOptionsHelp() {
    return QStringLiteral(
        "Global options (before the command):\n"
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
        "  --help          this text; `zimu-cli help COMMAND` or `COMMAND --help` for one command");
}

}  // namespace zimu::cli
