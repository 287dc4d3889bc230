/*
 * The one registry of zimu-cli's commands, with lookup by name and the help texts made from the
 * declarations. The table is built once; its order is the order the program help lists the
 * commands in. The usage lines, program help and per-command help all come from each Command's
 * name, arguments, options, description and notes.
 */
#include "cli/command_table.h"

#include "cli/options/global_options.h"
#include "cli/options/help_text.h"

namespace zimu::cli {

const std::vector<Command>& CommandTable() {
    // A function-local static is built once, on the first call, so the pointers FindCommand
    // returns stay valid for the rest of the run.
    static const std::vector<Command> table = {
        HelpCommand(),         PortsCommand(),        SendCommand(),
        ReadParamsCommand(),   SetBaudCommand(),      RestartCommand(),
        FactoryResetCommand(), WriteAddressCommand(), BookCommand(),
        ScanCommand(),         TestOkCommand(),       PictureCommand(),
        CharsCommand(),        ScrollCommand(),       StaticCommand(),
        KeypadCommand(),       OverlayTestCommand(),  OverlayClearCommand(),
        ReadGraphicCommand(),  SwitchCommand(),       CaptionsCommand(),
        ResetCommand(),        DisplayItemsCommand(), VideoSourceCommand(),
        ReadStaticCommand(),   ReportCommand(),       ReadProductionCommand(),
        QrCommand(),           LogoCommand(),         DisplayParamsCommand(),
        FontCommand(),
    };
    return table;
}

const Command* FindCommand(const QString& name) {
    // An exact, case-sensitive match; nullptr for an unknown name.
    for (const Command& command : CommandTable()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

QString CommandUsage(const Command& command, const QString& prefix) {
    const QStringList parts = UsageParts(command.name, command.arguments, command.options);
    // The indent is the prefix, the name and one blank: for "  " and "book", 2 + 4 + 1 = 7
    // columns, so wrapped lines start under the first argument.
    return WrapParts(parts, prefix, static_cast<int>(prefix.size() + command.name.size() + 1));
}

QString ProgramHelp() {
    QString text = QStringLiteral(
        "zimu-cli: the caption machines' operations from the command line\n"
        "\n"
        "Usage: zimu-cli [GLOBAL OPTIONS] COMMAND [ARGUMENTS]\n"
        "       zimu-cli help [COMMAND]\n"
        "\n");
    text += GlobalOptionsHelp();
    text += QStringLiteral("\n\nCommands:\n");
    for (const Command& command : CommandTable()) {
        // Each command takes two lines: its usage, then its summary indented six blanks.
        text += CommandUsage(command, QStringLiteral("  ")) + QStringLiteral("\n      ") +
                command.summary + QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\n"
        "Results are printed to stdout with the window's texts; messages, notices and\n"
        "questions go to stderr. Exit status: 0 done, 1 device or communication failure,\n"
        "2 bad usage or input (a question answered No counts as 2: give --yes).");
    return text;
}

QString CommandHelp(const Command& command) {
    // Blocks are joined with a blank line between them; an empty description, arguments, options
    // or notes section is left out, and the global-options pointer always comes last.
    QStringList blocks{CommandUsage(command, QStringLiteral("Usage: zimu-cli [GLOBAL OPTIONS] "))};
    if (!command.description.isEmpty()) {
        blocks << command.description;
    }
    if (!command.arguments.rows.empty()) {
        blocks << QStringLiteral("Arguments:\n") + FormatHelpRows(command.arguments.rows);
    }
    if (!command.options.empty()) {
        blocks << QStringLiteral("Options:\n") + FormatHelpRows(OptionRows(command.options));
    }
    if (!command.notes.isEmpty()) {
        blocks << command.notes;
    }
    blocks << QStringLiteral("Global options (%1):\nzimu-cli --help").arg(GlobalOptionNames());
    return blocks.join(QStringLiteral("\n\n"));
}

}  // namespace zimu::cli
