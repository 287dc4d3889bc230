#include <QCoreApplication>
#include <QFileInfo>

#include "cli/application.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options/command_args.h"
#include "cli/options/global_options.h"
#include "cli/session.h"
#include "common/quiet_runtime_dir.h"

using namespace zimu::cli;

int main(int argc, char** argv) {
    zimu::quietRuntimeDirWarning();
    // The command decides which application object it needs, so the words come first.
    QStringList words;
    for (int i = 1; i < argc; ++i) {
        words << QString::fromLocal8Bit(argv[i]);
    }
    const GlobalParse global =
        ParseGlobalOptions(words, [](const QString& name) -> const std::vector<CommandOption>* {
            const Command* command = findCommand(name);
            return command == nullptr ? nullptr : &command->options;
        });
    const Command* wanted = global.error.isEmpty() ? findCommand(global.options.command) : nullptr;
    const auto app = makeApplication(argc, argv, wanted != nullptr && wanted->needsFonts);
    QCoreApplication::setApplicationName(QStringLiteral("zimu-cli"));

    if (!global.error.isEmpty()) {
        printErr(QStringLiteral("zimu-cli: ") + global.error);
        printErr(QStringLiteral("`zimu-cli --help` lists the options and commands"));
        return kExitBadUsage;
    }
    const GlobalOptions& options = global.options;
    if (options.version) {
        printOut(QStringLiteral("zimu-cli " PROJECT_VERSION));
        return kExitOk;
    }
    // A mistyped folder must not look like an empty address book.
    if (!options.dataDir.isEmpty() && !QFileInfo(options.dataDir).isDir()) {
        printErr(QStringLiteral("zimu-cli: --data-dir %1 is not a folder").arg(options.dataDir));
        return kExitBadUsage;
    }
    if (options.command.isEmpty()) {
        if (options.help) {
            printOut(ProgramHelp());
            return kExitOk;
        }
        printErr(QStringLiteral("usage: zimu-cli [GLOBAL OPTIONS] COMMAND [ARGUMENTS]"));
        printErr(QStringLiteral("`zimu-cli --help` lists the options and commands"));
        return kExitBadUsage;
    }
    const Command* command = findCommand(options.command);
    if (command == nullptr) {
        printErr(QStringLiteral("zimu-cli: no command %1; `zimu-cli --help` lists them")
                     .arg(options.command));
        return kExitBadUsage;
    }
    if (options.help || AsksForHelp(options.commandArgs)) {
        printOut(CommandHelp(*command));
        return kExitOk;
    }
    const ArgsParse parse =
        ParseCommandArgs(command->name, command->options, command->arguments, options.commandArgs);
    if (!parse.error.isEmpty()) {
        return badUsage(*command, parse.error);
    }
    Session session(options);
    const int status = command->run(session, parse.args);
    noteAfterCommand(session, *command, status);
    return status;
}
