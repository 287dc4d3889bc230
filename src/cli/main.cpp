/*
 * Runs one zimu-cli invocation: checks that every argument can be held as text, splits the words
 * into global options, a command name and the command's own words, and makes the application
 * object the command needs. It then answers --version and help, prepares the data folder, parses
 * the command's words against its table entry and runs the command on a Session built from the
 * global options. Each usage problem prints to stderr and returns kExitBadUsage; otherwise the
 * command's own status is the exit status.
 */
#include <QCoreApplication>

#include <algorithm>

#include "cli/application.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options/command_args.h"
#include "cli/options/global_options.h"
#include "cli/session.h"
#include "common/argument_text.h"
#include "common/quiet_runtime_dir.h"
#include "settings/program_folder.h"

using namespace zimu::cli;

int main(int argc, char** argv) {
    zimu::QuietRuntimeDirWarning();
    // A path Qt cannot hold as text would be opened under another name.
    if (const std::optional<QString> unreadable = zimu::FirstUnreadableArgument(argc, argv)) {
        PrintErr(QStringLiteral("zimu-cli: ") + zimu::UnreadableArgumentMessage(*unreadable));
        return kExitBadUsage;
    }
    // The command decides which application object it needs, so the words come first.
    QStringList words;
    // Starts at 1 to leave out the program name. The check above has already returned on an
    // unreadable argument, so each word here is one that check accepted.
    for (int i = 1; i < argc; ++i) {
        words << *zimu::ArgumentAsText(argv[i]);
    }
    const GlobalParse global =
        ParseGlobalOptions(words, [](const QString& name) -> const std::vector<CommandOption>* {
            const Command* command = FindCommand(name);
            return command == nullptr ? nullptr : &command->options;
        });
    // On a parse error no command is looked up, so a bad command line never asks for fonts.
    const Command* wanted = global.error.isEmpty() ? FindCommand(global.options.command) : nullptr;
    // A screen (--screen) draws caption text too.
    const bool drawsScreen =
        std::any_of(global.options.commandArgs.begin(), global.options.commandArgs.end(),
                    [](const QString& word) {
                        // Both the bare flag and the "--screen=VALUE" form count; a word such as
                        // "--screen-x" does not.
                        return word == u"--screen" || word.startsWith(QStringLiteral("--screen="));
                    });
    const bool drawsText = wanted != nullptr && (wanted->needsFonts || drawsScreen);
    // Made before the parse error is reported, so even a usage error runs with an application
    // object in place.
    const auto app = MakeApplication(argc, argv, drawsText);
    QCoreApplication::setApplicationName(QStringLiteral("zimu-cli"));

    if (!global.error.isEmpty()) {
        PrintErr(QStringLiteral("zimu-cli: ") + global.error);
        PrintErr(QStringLiteral("`zimu-cli --help` lists the options and commands"));
        return kExitBadUsage;
    }
    const GlobalOptions& options = global.options;
    // Checked before --data-dir, so `--version --data-dir DIR` prints the version without making
    // DIR.
    if (options.version) {
        PrintOut(QStringLiteral("zimu-cli " PROJECT_VERSION));
        return kExitOk;
    }
    // A missing folder is created, as the window creates it; a file in its place is refused.
    if (!options.dataDir.isEmpty()) {
        if (const std::optional<QString> problem = zimu::MakeProgramFolder(options.dataDir)) {
            PrintErr(QStringLiteral("zimu-cli: --data-dir ") + *problem);
            return kExitBadUsage;
        }
    }
    // A folder given with --data-dir has already been made here, even when only the program help
    // is printed.
    if (options.command.isEmpty()) {
        if (options.help) {
            PrintOut(ProgramHelp());
            return kExitOk;
        }
        PrintErr(QStringLiteral("usage: zimu-cli [GLOBAL OPTIONS] COMMAND [ARGUMENTS]"));
        PrintErr(QStringLiteral("`zimu-cli --help` lists the options and commands"));
        return kExitBadUsage;
    }
    const Command* command = FindCommand(options.command);
    if (command == nullptr) {
        PrintErr(QStringLiteral("zimu-cli: no command %1; `zimu-cli --help` lists them")
                     .arg(options.command));
        return kExitBadUsage;
    }
    // --help given before the command sets options.help; given after it, it stays in commandArgs.
    // Both forms show the command's help.
    if (options.help || AsksForHelp(options.commandArgs)) {
        PrintOut(CommandHelp(*command));
        return kExitOk;
    }
    const ArgsParse parse =
        ParseCommandArgs(command->name, command->options, command->arguments, options.commandArgs);
    if (!parse.error.isEmpty()) {
        return BadUsage(*command, parse.error);
    }
    Session session(options);
    const int status = command->run(session, parse.args);
    NoteAfterCommand(session, *command, status);
    return status;
}
