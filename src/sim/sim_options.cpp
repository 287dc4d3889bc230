/*
 * Turns the simulator's command line into SimOptions or a single error text. Qt's parser collects
 * the raw values, and each number is then checked against its range. A --data-dir fills in
 * whichever of the link, log, state and screen paths were not given. --baud and --version form
 * defaults that every device created later copies. --devices lists addresses first, then each
 * --device either configures one of them or appends a new device. The first bad value ends parsing
 * with its message, and with no devices at all one default device is added.
 */
#include "sim/sim_options.h"

#include <QCommandLineParser>
#include <QDir>

#include "sim/baud_rates.h"

namespace zimu::sim {

namespace {

// Hex when the text starts with 0x in either case, otherwise decimal. Both bounds are inclusive.
// For example, "0x1F" gives 31, and "300" fails a 0-255 range. No trimming happens here, so
// callers trim where spaces may occur.
std::optional<qint64> ParseNumber(const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                             ? text.mid(2).toLongLong(&ok, 16)
                             : text.toLongLong(&ok, 10);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseAddress(const QString& text) {
    // Valid addresses run from 0 to 254.
    const auto value = ParseNumber(text.trimmed(), 0, 254);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<int> ParseRate(const QString& text) {
    const auto value = ParseNumber(text.trimmed(), 1, 10'000'000);
    // A number in range that is not one of the known line rates is still refused, for example
    // 100000.
    if (!value || !IndexOfRate(static_cast<int>(*value))) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Lists the accepted rates for error messages, in table order.
QString RatesText() {
    QStringList rates;
    for (int rate : kLineRates) {
        rates.append(QString::number(rate));
    }
    return rates.join(QLatin1String(", "));
}

// One "key=value" or "flag" item of a --device option.
std::optional<OptionsError> ApplyDeviceItem(const QString& item, DeviceConfig& device) {
    // The split is at the first '=' only, so the value keeps anything after it.
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    const QString key = (equals < 0 ? item : item.left(equals)).trimmed();
    const QString value = equals < 0 ? QString() : item.mid(equals + 1).trimmed();
    const auto bad = [&](const QString& why) {
        return OptionsError{QStringLiteral("--device: %1: %2").arg(item, why)};
    };
    // silent is the only item without a value, and giving it one is an error.
    if (key == QLatin1String("silent")) {
        if (equals >= 0) {
            return bad(QStringLiteral("takes no value"));
        }
        device.faults.silent = true;
        return std::nullopt;
    }
    // Every other item needs a key=value form.
    if (equals < 0) {
        return bad(
            QStringLiteral("unknown item (expected baud=, version=, silent, ignore=, "
                           "delay=, wrong-reply=, delivery= or stop-after=)"));
    }
    if (key == QLatin1String("baud")) {
        const auto rate = ParseRate(value);
        if (!rate) {
            return bad(QStringLiteral("rate must be one of ") + RatesText());
        }
        device.baud = *rate;
    } else if (key == QLatin1String("version")) {
        const auto byte = ParseByteValue(value);
        if (!byte) {
            return bad(QStringLiteral("version must be a byte (0x00-0xFF or 0-255)"));
        }
        device.version = static_cast<quint8>(*byte);
    } else if (key == QLatin1String("ignore")) {
        // Each code between '+' signs must be a byte. An empty value or a trailing '+' leaves an
        // empty part, which fails.
        for (const QString& code : value.split(QLatin1Char('+'))) {
            const auto byte = ParseByteValue(code.trimmed());
            if (!byte) {
                return bad(QStringLiteral("command codes are bytes joined by '+', e.g. 0x10+0x12"));
            }
            device.faults.ignoredCommands.insert(static_cast<quint8>(*byte));
        }
    } else if (key == QLatin1String("delay")) {
        // Delay runs from 0 to 600000 ms.
        const auto ms = ParseNumber(value, 0, 600'000);
        if (!ms) {
            return bad(QStringLiteral("delay is milliseconds, 0-600000"));
        }
        device.faults.replyDelayMs = static_cast<int>(*ms);
    } else if (key == QLatin1String("wrong-reply")) {
        const auto byte = ParseByteValue(value);
        if (!byte) {
            return bad(QStringLiteral("wrong-reply must be a byte"));
        }
        device.faults.wrongReply = static_cast<quint8>(*byte);
    } else if (key == QLatin1String("delivery")) {
        const auto byte = ParseByteValue(value);
        if (!byte) {
            return bad(QStringLiteral("delivery must be a byte"));
        }
        device.faults.deliveryStatus = static_cast<quint8>(*byte);
    } else if (key == QLatin1String("stop-after")) {
        // 0 is allowed here, unlike --close-after.
        const auto bytes = ParseNumber(value, 0, 1'000'000'000);
        if (!bytes) {
            return bad(QStringLiteral("stop-after is a number of bytes, 0-1000000000"));
        }
        device.faults.stopAfterBytes = *bytes;
    } else {
        // A key with a value that matches no known item is refused.
        return bad(QStringLiteral("unknown item"));
    }
    return std::nullopt;
}

}  // namespace

// Shared by the version, wrong-reply and delivery items and by --version. The range is 0-255 in
// decimal or 0x hex.
std::optional<int> ParseByteValue(const QString& text) {
    const auto value = ParseNumber(text, 0, 255);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::variant<SimOptions, OptionsError> ParseSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // A single dash starts a long option too, so -link means --link.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption link(QStringLiteral("link"), {}, QStringLiteral("PATH"));
    const QCommandLineOption devices(QStringLiteral("devices"), {}, QStringLiteral("LIST"));
    const QCommandLineOption device(QStringLiteral("device"), {}, QStringLiteral("SPEC"));
    const QCommandLineOption baud(QStringLiteral("baud"), {}, QStringLiteral("RATE"));
    const QCommandLineOption version(QStringLiteral("version"), {}, QStringLiteral("BYTE"));
    const QCommandLineOption pace(QStringLiteral("pace"));
    const QCommandLineOption closeAfter(QStringLiteral("close-after"), {}, QStringLiteral("N"));
    const QCommandLineOption frameTimeout(QStringLiteral("frame-timeout"), {},
                                          QStringLiteral("MS"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("FILE"));
    const QCommandLineOption state(QStringLiteral("state"), {}, QStringLiteral("FILE"));
    const QCommandLineOption listen(QStringLiteral("listen"), {}, QStringLiteral("ADDRESS:PORT"));
    const QCommandLineOption screen(QStringLiteral("screen"), {}, QStringLiteral("DIR"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), {}, QStringLiteral("DIR"));
    parser.addOptions({help, link, devices, device, baud, version, pace, closeAfter, frameTimeout,
                       log, state, listen, screen, dataDir});

    // parse() treats the first entry as the program name, so one is put in front of the user's
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("zimu-sim")} + arguments)) {
        return OptionsError{parser.errorText()};
    }
    // The simulator takes no positional arguments; the first one found is reported.
    if (!parser.positionalArguments().isEmpty()) {
        return OptionsError{
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first())};
    }

    SimOptions options;
    options.showHelp = parser.isSet(help);
    options.linkPath = parser.value(link);
    options.logPath = parser.value(log);
    options.statePath = parser.value(state);
    options.screenDir = parser.value(screen);
    // --screen given with an empty value is an error. Not giving it leaves screens off unless
    // --data-dir supplies a folder.
    if (parser.isSet(screen) && options.screenDir.isEmpty()) {
        return OptionsError{QStringLiteral("--screen: a folder is needed")};
    }
    options.dataDir = parser.value(dataDir);
    if (parser.isSet(dataDir) && options.dataDir.isEmpty()) {
        return OptionsError{QStringLiteral("--data-dir: a folder is needed")};
    }
    // Each file an option of its own does not place goes into the data folder.
    if (!options.dataDir.isEmpty()) {
        const QDir folder(options.dataDir);
        const auto inFolder = [&folder](QString& path, const char* name) {
            if (path.isEmpty()) {
                path = folder.filePath(QString::fromLatin1(name));
            }
        };
        inFolder(options.linkPath, kDataDirLinkName);
        inFolder(options.logPath, kDataDirLogName);
        inFolder(options.statePath, kDataDirStateName);
        inFolder(options.screenDir, kDataDirScreenFolder);
    }
    options.pace = parser.isSet(pace);
    options.listenAddress = parser.value(listen);

    // --baud and --version are read before any device is built, so their place on the command line
    // does not matter.
    DeviceConfig defaults;
    if (parser.isSet(baud)) {
        const auto rate = ParseRate(parser.value(baud));
        if (!rate) {
            return OptionsError{QStringLiteral("--baud: rate must be one of ") + RatesText()};
        }
        defaults.baud = *rate;
    }
    // The line's own speed follows the default device rate, whether or not --baud was given.
    options.lineBaud = defaults.baud;
    if (parser.isSet(version)) {
        const auto byte = ParseByteValue(parser.value(version));
        if (!byte) {
            return OptionsError{QStringLiteral("--version: a byte, 0x00-0xFF or 0-255")};
        }
        defaults.version = static_cast<quint8>(*byte);
    }
    if (parser.isSet(closeAfter)) {
        // --close-after must be at least 1 byte.
        const auto count = ParseNumber(parser.value(closeAfter), 1, 1'000'000'000);
        if (!count) {
            return OptionsError{QStringLiteral("--close-after: a byte count of 1 or more")};
        }
        options.closeAfterBytes = *count;
    }
    if (parser.isSet(frameTimeout)) {
        // The frame timeout must be between 1 and 600000 ms.
        const auto ms = ParseNumber(parser.value(frameTimeout), 1, 600'000);
        if (!ms) {
            return OptionsError{QStringLiteral("--frame-timeout: milliseconds, 1-600000")};
        }
        options.frameTimeoutMs = static_cast<int>(*ms);
    }

    // Repeated --devices options append in order, and the same address may appear more than once.
    for (const QString& list : parser.values(devices)) {
        for (const QString& item : list.split(QLatin1Char(','))) {
            // ParseAddress trims each item, so "0, 7" is accepted.
            const auto address = ParseAddress(item);
            if (!address) {
                return OptionsError{
                    QStringLiteral("--devices: %1 is not an address 0-254").arg(item)};
            }
            DeviceConfig config = defaults;
            config.address = *address;
            options.devices.append(config);
        }
    }

    // Each --device configures the first device at its address that no earlier --device
    // configured, or adds one.
    QList<bool> configured(options.devices.size(), false);
    for (const QString& spec : parser.values(device)) {
        const QStringList items = spec.split(QLatin1Char(','));
        // split always yields at least one part, so first() always has an element. An empty spec
        // fails as a bad address.
        const auto address = ParseAddress(items.first());
        if (!address) {
            return OptionsError{
                QStringLiteral("--device %1: must start with an address 0-254").arg(spec)};
        }
        // For example, with --devices 7,7 the first two --device 7 options configure those two
        // devices, and a third one adds a new device at 7.
        qsizetype index = -1;
        for (qsizetype i = 0; i < options.devices.size(); ++i) {
            if (!configured[i] && options.devices[i].address == *address) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            DeviceConfig config = defaults;
            config.address = *address;
            options.devices.append(config);
            configured.append(false);
            index = options.devices.size() - 1;
        }
        configured[index] = true;
        // Items after the address are applied in order, so a later item of the same key overrides
        // an earlier one.
        for (qsizetype i = 1; i < items.size(); ++i) {
            if (auto error = ApplyDeviceItem(items[i], options.devices[index])) {
                return *error;
            }
        }
    }

    // With neither --devices nor --device, the bus gets one device built from the defaults.
    if (options.devices.isEmpty()) {
        options.devices.append(defaults);
    }
    return options;
}

// The help text printed for --help.
QString SimUsage() {
    return QStringLiteral(
        "Usage: zimu-sim [options]\n"
        "A bus of virtual caption machines on a pseudo-terminal. Prints the device path\n"
        "(the --link path if given) as its first line and serves until SIGTERM or SIGINT.\n"
        "\n"
        "Options:\n"
        "  --link PATH          make PATH a symbolic link to the line (replaced if it is a\n"
        "                       link already; removed on exit)\n"
        "  --devices LIST       devices on the bus by address, e.g. 0,7,12 (default: 0)\n"
        "  --device SPEC        add or configure one device (repeatable):\n"
        "                       ADDR[,baud=RATE][,version=BYTE][,silent][,ignore=C+C...]\n"
        "                           [,delay=MS][,wrong-reply=BYTE][,delivery=BYTE]\n"
        "                           [,stop-after=N]\n"
        "                       configures the first device at ADDR from --devices not yet\n"
        "                       configured, else adds a device at ADDR\n"
        "  --baud RATE          every device's line speed (default 115200): 1200, 2400,\n"
        "                       4800, 9600, 19200, 38400, 57600 or 115200\n"
        "  --version BYTE       every device's version byte (default 0x12)\n"
        "  --pace               take and give bytes at the line's real byte rate\n"
        "                       (10 bits per byte)\n"
        "  --close-after N      close the line after N received bytes\n"
        "  --frame-timeout MS   drop a frame that stops arriving for MS ms (default 500)\n"
        "  --log FILE           one JSON line per frame or stray bytes\n"
        "  --state FILE         the devices' state as JSON, rewritten after every frame\n"
        "  --listen ADDR:PORT   also serve the line as a raw TCP port (one client at a\n"
        "                       time, as a network serial server), e.g. 127.0.0.1:4001\n"
        "  --screen DIR         each device's screen as DIR/dev<ADDR>.png, redrawn when it\n"
        "                       changes and a few times a second while something moves\n"
        "  --data-dir DIR       the folder (created when missing) of what --link, --log,\n"
        "                       --state and --screen do not place: DIR/zimu-sim.tty,\n"
        "                       DIR/zimu-sim.log, DIR/zimu-sim-state.json and\n"
        "                       DIR/zimu-sim-screen; give zimu and zimu-cli the same folder\n"
        "  --help               this text\n"
        "\n"
        "Device items:\n"
        "  baud=RATE        the device's own line speed; it ignores bytes sent at another\n"
        "  version=BYTE     the answer to the version query\n"
        "  silent           hears and acts on frames but never answers\n"
        "  ignore=C+C       does not take these commands at all (e.g. ignore=0x10+0x12)\n"
        "  delay=MS         answers MS milliseconds after the frame\n"
        "  wrong-reply=BYTE every byte of every answer becomes BYTE\n"
        "  delivery=BYTE    the delivery query 0xD2 always answers BYTE\n"
        "  stop-after=N     falls silent once its answers have put N bytes on the line\n"
        "                   (an answer is cut off there)\n"
        "Numbers are decimal, or hexadecimal with 0x.\n");
}

}  // namespace zimu::sim
