#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "cli/command.h"

namespace zimu::cli {

// The options of the whole program, given before or after the command name.
struct GlobalOptions {
    QString dataDir;                // --data-dir DIR
    std::optional<int> portNumber;  // --port COMk (1-18)
    QString devicePath;             // --device PATH
    std::optional<int> baudRate;    // --baud RATE (a rate of the baud table)
    QString target;                 // --target broadcast|ADDR|queue; empty: the stored choice
    std::optional<int> sendMode;    // --mode N (0-6); otherwise the stored send mode
    bool answerYes = false;         // --yes
    bool help = false;              // --help
    bool version = false;           // --version
    QString command;                // the command name, empty when none was given
    QStringList commandArgs;        // the command's own words, global options taken out
};

struct GlobalParse {
    GlobalOptions options;
    QString error;  // non-empty: bad usage
};

// The options a command declares, or nullptr for no such command.
using CommandOptionsOf = std::function<const std::vector<CommandOption>*(const QString& name)>;

// args without the program name. Global options may come before or after the
// command; after it, an option the command declares itself (factory-reset's
// --baud) is the command's, and everything after "--" is the command's.
GlobalParse parseGlobalOptions(const QStringList& args,
                               const CommandOptionsOf& commandOptions = {});

// "COM3" (any case) -> 3; nothing for anything but COM1-COM18.
std::optional<int> parsePortName(const QString& text);
// "9600" -> 9600 when it is one of the eight rates.
std::optional<int> parseBaudRate(const QString& text);
// A whole decimal number (optionally signed); nothing otherwise.
std::optional<long long> parseDecimal(const QString& text);

// The global part of the help text.
QString globalOptionsHelp();

}  // namespace zimu::cli
