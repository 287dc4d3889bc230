#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/session.h"
#include "link/baud_table.h"
#include "operations/device_setup.h"

namespace zimu::cli {

namespace {

int runFactoryReset(Session& session, const CommandArgs& args) {
    FactoryOptions options;
    options.deleteBootCaptions = args.has(QStringLiteral("--delete-boot-captions"));
    if (args.has(QStringLiteral("--baud"))) {
        const auto rate = parseBaudRate(args.value(QStringLiteral("--baud")));
        if (!rate) {
            return badUsage(factoryResetCommand(),
                            QStringLiteral("factory-reset: --baud needs one of 1200 2400 4800 "
                                           "9600 19200 38400 57600 115200"));
        }
        options.baudIndex = baudIndexOf(*rate);
    }
    if (!options.deleteBootCaptions && !options.baudIndex) {
        // The "恢复出厂" button.
        return reportDone(FactoryReset(session.link(), session.op()),
                          QStringLiteral("factory-reset: the devices acknowledged"));
    }
    // The factory-reset options dialog.
    return reportDone(ApplyFactoryOptions(session.link(), session.op(), session.folder(), options),
                      QStringLiteral("factory-reset: the chosen options were applied"));
}

}  // namespace

Command factoryResetCommand() {
    Command c;
    c.name = QStringLiteral("factory-reset");
    c.usage = QStringLiteral("factory-reset [--baud RATE] [--delete-boot-captions]");
    c.summary = QStringLiteral("restore the factory state, or the factory-reset options");
    c.help = QStringLiteral(
        "Without options (the \"恢复出厂\" button): sends the factory-reset command and\n"
        "waits up to 1000 ms for the acknowledgement; \"通信错误！\" and exit status 1\n"
        "when it does not come.\n"
        "With options (the factory-reset options dialog; asks its warning question,\n"
        "so give --yes):\n"
        "  --baud RATE               set every connected device to RATE: the command is\n"
        "                            sent once at each of the eight rates; RATE is stored\n"
        "                            in BTL.TXT (about 5 s)\n"
        "  --delete-boot-captions    delete the boot captions of every connected device");
    c.options = {{QStringLiteral("--baud"), QStringLiteral("RATE")},
                 {QStringLiteral("--delete-boot-captions"), QString()}};
    c.run = runFactoryReset;
    return c;
}

}  // namespace zimu::cli
