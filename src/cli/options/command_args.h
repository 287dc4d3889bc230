#pragma once

#include <vector>

#include "cli/options/command_option.h"

namespace zimu::cli {

struct ArgsParse {
    CommandArgs args;
    QString error;  // non-empty: bad usage
};

// Parses a command's words against its declared options and arguments:
// "--opt VALUE", "--opt=VALUE", flags, positionals (a negative number is one;
// after "--" everything is), and the number of positionals.
ArgsParse ParseCommandArgs(const QString& command, const std::vector<CommandOption>& options,
                           const CommandArguments& arguments, const QStringList& words);

// True when the words ask for the command's help (--help or -h before any "--").
bool AsksForHelp(const QStringList& words);

}  // namespace zimu::cli
