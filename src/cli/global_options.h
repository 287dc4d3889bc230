#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zimu::cli {

// The options that come before the command name.
struct GlobalOptions {
    QString dataDir;                // --data-dir DIR
    std::optional<int> portNumber;  // --port COMk (1-18)
    QString devicePath;             // --device PATH
    std::optional<int> baudRate;    // --baud RATE (a rate of the baud table)
    QString target;                 // --target broadcast|ADDR|queue; empty: the stored choice
    std::optional<int> sendMode;    // --mode N (0-6); otherwise the stored send mode
    bool answerYes = false;         // --yes
    bool help = false;              // --help
    QString command;                // the command name, empty when none was given
    QStringList commandArgs;        // everything after the command name
};

struct GlobalParse {
    GlobalOptions options;
    QString error;  // non-empty: bad usage
};

// args without the program name.
GlobalParse parseGlobalOptions(const QStringList& args);

// "COM3" (any case) -> 3; nothing for anything but COM1-COM18.
std::optional<int> parsePortName(const QString& text);
// "9600" -> 9600 when it is one of the eight rates.
std::optional<int> parseBaudRate(const QString& text);
// A whole decimal number (optionally signed); nothing otherwise.
std::optional<long long> parseDecimal(const QString& text);

// The global part of the help text.
QString globalOptionsHelp();

}  // namespace zimu::cli
