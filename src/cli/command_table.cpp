#include "cli/command_table.h"

#include "cli/global_options.h"

namespace zimu::cli {

const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        helpCommand(),        portsCommand(),        sendCommand(),           readParamsCommand(),
        setBaudCommand(),     restartCommand(),      factoryResetCommand(),   writeAddressCommand(),
        bookCommand(),        scanCommand(),         testOkCommand(),         pictureCommand(),
        charsCommand(),       scrollCommand(),       staticCommand(),         keypadCommand(),
        overlayTestCommand(), overlayClearCommand(), readGraphicCommand(),    switchCommand(),
        captionsCommand(),    resetCommand(),        displayItemsCommand(),   videoSourceCommand(),
        readStaticCommand(),  reportCommand(),       readProductionCommand(), fontCommand(),
    };
    return table;
}

const Command* findCommand(const QString& name) {
    for (const Command& command : commandTable()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

QString programHelp() {
    QString text = QStringLiteral(
        "zimu-cli: the caption machines' operations from the command line\n"
        "\n"
        "Usage: zimu-cli [GLOBAL OPTIONS] COMMAND [ARGUMENTS]\n"
        "       zimu-cli help [COMMAND]\n"
        "\n");
    text += globalOptionsHelp();
    text += QStringLiteral("\n\nCommands:\n");
    for (const Command& command : commandTable()) {
        text += QStringLiteral("  %1\n      %2\n").arg(command.usage, command.summary);
    }
    text += QStringLiteral(
        "\n"
        "Results are printed to stdout with the window's texts; messages, notices and\n"
        "questions go to stderr. Exit status: 0 done, 1 device or communication failure,\n"
        "2 bad usage or input (a question answered No counts as 2: give --yes).");
    return text;
}

QString commandHelp(const Command& command) {
    return QStringLiteral(
               "Usage: zimu-cli [GLOBAL OPTIONS] %1\n\n%2\n\n"
               "Global options (--data-dir, --port/--device, --baud, --target, --mode, --yes):\n"
               "zimu-cli --help")
        .arg(command.usage, command.help);
}

}  // namespace zimu::cli
