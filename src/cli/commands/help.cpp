#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"

namespace zimu::cli {

namespace {

int runHelp(Session&, const CommandArgs& args) {
    if (args.positionals.isEmpty()) {
        printOut(ProgramHelp());
        return kExitOk;
    }
    const Command* command = findCommand(args.positionals.first());
    if (command == nullptr) {
        printErr(QStringLiteral("zimu-cli: no command %1; `zimu-cli --help` lists them")
                     .arg(args.positionals.first()));
        return kExitBadUsage;
    }
    printOut(CommandHelp(*command));
    return kExitOk;
}

}  // namespace

Command helpCommand() {
    return {
        .name = QStringLiteral("help"),
        .summary = QStringLiteral("this list, or the help of one command"),
        .arguments = OptionalArgument(QStringLiteral("COMMAND")),
        .description = QStringLiteral("Prints the help of COMMAND, or the list of all commands."),
        .run = runHelp,
    };
}

}  // namespace zimu::cli
