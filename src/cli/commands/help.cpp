/*
 * Implements help. With no argument RunHelp prints the whole program help. With one, it looks the
 * name up with FindCommand and prints that command's help; if no command has that name, it prints
 * an error on stderr and returns bad usage.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"

namespace zimu::cli {

namespace {

// The session goes unused because help only prints.
int RunHelp(Session&, const CommandArgs& args) {
    if (args.positionals.isEmpty()) {
        PrintOut(ProgramHelp());
        return kExitOk;
    }
    const Command* command = FindCommand(args.positionals.first());
    if (command == nullptr) {
        PrintErr(QStringLiteral("zimu-cli: no command %1; `zimu-cli --help` lists them")
                     .arg(args.positionals.first()));
        return kExitBadUsage;
    }
    PrintOut(CommandHelp(*command));
    return kExitOk;
}

}  // namespace

Command HelpCommand() {
    return {
        .name = QStringLiteral("help"),
        .summary = QStringLiteral("this list, or the help of one command"),
        .arguments = OptionalArgument(QStringLiteral("COMMAND")),
        .description = QStringLiteral("Prints the help of COMMAND, or the list of all commands."),
        .run = RunHelp,
    };
}

}  // namespace zimu::cli
