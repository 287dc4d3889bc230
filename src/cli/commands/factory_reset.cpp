/*
 * Implements factory-reset in two forms, both reported through ReportDone. Without options it asks
 * a yes/no question that defaults to No, and only a yes sends FactoryReset. With --baud or
 * --delete-boot-captions it fills FactoryOptions and passes them, with the program folder, to
 * ApplyFactoryOptions.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/options/global_options.h"
#include "cli/session.h"
#include "link/baud_table.h"
#include "operations/device_setup.h"
#include "operator/operator.h"

namespace zimu::cli {

namespace {

const QString kBaud = QStringLiteral("--baud");
const QString kDeleteBootCaptions = QStringLiteral("--delete-boot-captions");

int RunFactoryReset(Session& session, const CommandArgs& args) {
    FactoryOptions options;
    options.deleteBootCaptions = args.has(kDeleteBootCaptions);
    if (args.has(kBaud)) {
        // A rate outside the accepted list yields no value and bad usage; a good rate is stored as
        // its index in the baud table, not as the rate itself.
        const auto rate = ParseBaudRate(args.value(kBaud));
        if (!rate) {
            return BadUsage(FactoryResetCommand(),
                            QStringLiteral("factory-reset: --baud needs one of 1200 2400 4800 "
                                           "9600 19200 38400 57600 115200"));
        }
        options.baudIndex = BaudIndexOf(*rate);
    }
    // baudIndex is optional, so only the absence of both options counts as the plain reset.
    if (!options.deleteBootCaptions && !options.baudIndex) {
        // The "恢复出厂" button: every device on the bus is reset, so a script says so.
        if (!session.op().askYesNo(
                QStringLiteral("factory-reset: every device on the line returns to its factory "
                               "settings. Go on?"),
                QString(), Operator::Icon::Question, Operator::DefaultButton::No, false)) {
            // A declined question sends nothing and exits with the status mapped from the declined
            // result.
            return ExitStatusFor(OperationResult::declined());
        }
        return ReportDone(FactoryReset(session.link(), session.op()),
                          QStringLiteral("factory-reset: the devices acknowledged"));
    }
    // The factory-reset options dialog.
    return ReportDone(ApplyFactoryOptions(session.link(), session.op(), session.folder(), options),
                      QStringLiteral("factory-reset: the chosen options were applied"));
}

}  // namespace

Command FactoryResetCommand() {
    return {
        .name = QStringLiteral("factory-reset"),
        .summary = QStringLiteral("restore the factory state, or the factory-reset options"),
        .options = {{kBaud, QStringLiteral("RATE"),
                     QStringLiteral("set every connected device to RATE: the command is\n"
                                    "sent once at each of the eight rates; RATE is stored\n"
                                    "in BTL.TXT (about 5 s)")},
                    {kDeleteBootCaptions, QString(),
                     QStringLiteral("delete the boot captions of every connected device")}},
        .description = QStringLiteral(
            "Without options (the \"恢复出厂\" button): every device on the line is reset,\n"
            "so it asks first (give --yes; without it nothing is sent, exit status 2); then\n"
            "sends the factory-reset command and waits up to 1000 ms for the\n"
            "acknowledgement; \"通信错误！\" and exit status 1 when it does not come.\n"
            "With options (the factory-reset options dialog; asks its warning question,\n"
            "so give --yes): the options below. This --baud is the command's own; the\n"
            "line speed of the port is the global --baud given before the command."),
        .run = RunFactoryReset,
    };
}

}  // namespace zimu::cli
