#pragma once

#include "cli/command.h"

namespace zimu::cli {

struct ArgsParse {
    CommandArgs args;
    QString error;  // non-empty: bad usage
};

// Parses a command's arguments against its option list: "--opt VALUE",
// "--opt=VALUE", flags, positionals (after "--" everything is positional).
ArgsParse parseCommandArgs(const Command& command, const QStringList& words);

// True when the words ask for the command's help (--help or -h before any "--").
bool asksForHelp(const QStringList& words);

}  // namespace zimu::cli
