#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"

namespace zimu::cli {

namespace {

int runHelp(Session&, const CommandArgs& args) {
    if (args.positionals.isEmpty()) {
        printOut(programHelp());
        return kExitOk;
    }
    const Command* command = findCommand(args.positionals.first());
    if (command == nullptr) {
        printErr(QStringLiteral("zimu-cli: no command %1; `zimu-cli --help` lists them")
                     .arg(args.positionals.first()));
        return kExitBadUsage;
    }
    printOut(commandHelp(*command));
    return kExitOk;
}

}  // namespace

Command helpCommand() {
    Command c;
    c.name = QStringLiteral("help");
    c.usage = QStringLiteral("help [COMMAND]");
    c.summary = QStringLiteral("this list, or the help of one command");
    c.help = QStringLiteral("Prints the help of COMMAND, or the list of all commands.");
    c.maxPositionals = 1;
    c.run = runHelp;
    return c;
}

}  // namespace zimu::cli
