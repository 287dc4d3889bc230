#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cli/options/command_option.h"
#include "protocol/targets.h"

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

// One global option as data: its name, value name and help (as a command's
// options), a short name, and how its value goes into GlobalOptions.
struct GlobalOption {
    CommandOption option;
    QString shortName;  // "-y"; empty when none
    // Takes the value (empty for a flag); false: the value is refused with error.
    bool (*take)(const QString& value, GlobalOptions& options);
    QString error;  // "--port needs COM1 to COM18"
};
const std::vector<GlobalOption>& GlobalOptionTable();

// The options a command declares, or nullptr for no such command.
using CommandOptionsOf = std::function<const std::vector<CommandOption>*(const QString& name)>;

// args without the program name. Global options may come before or after the
// command; after it, an option the command declares itself (factory-reset's
// --baud) is the command's, --help asks for the command's help, and everything
// after "--" is the command's. Before the command an unknown option is an error;
// after it, it is left to the command.
GlobalParse ParseGlobalOptions(const QStringList& args,
                               const CommandOptionsOf& commandOptions = {});

// "COM3" (any case) -> 3; nothing for anything but COM1-COM18.
std::optional<int> ParsePortName(const QString& text);
// "9600" -> 9600 when it is one of the eight rates.
std::optional<int> ParseBaudRate(const QString& text);
// A whole decimal number (optionally signed); nothing otherwise.
std::optional<long long> ParseDecimal(const QString& text);

// --target broadcast|ADDR|queue: the choice, and for ADDR (0-255) the address.
struct TargetOption {
    TargetChoice choice = TargetChoice::Broadcast;
    std::uint8_t address = 0;
};
std::optional<TargetOption> ParseTargetOption(const QString& text);

// The global part of the help text, made from the table.
QString GlobalOptionsHelp();
// "--data-dir, --port, ...": the global options a command's help points to.
QString GlobalOptionNames();

}  // namespace zimu::cli
