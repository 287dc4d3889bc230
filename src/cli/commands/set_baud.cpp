/*
 * Implements `set-baud`. The single RATE argument is parsed as one of the listed rates and
 * converted to its baud-table index. That index goes to ChangeBaudRate together with the session
 * folder, where it is stored for later commands. ReportDone turns the outcome into the exit status
 * and the confirmation line.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/options/global_options.h"
#include "cli/session.h"
#include "link/baud_table.h"
#include "operations/device_setup.h"

namespace zimu::cli {

namespace {

int RunSetBaud(Session& session, const CommandArgs& args) {
    const auto rate = ParseBaudRate(args.positionals.first());
    if (!rate) {
        return BadUsage(SetBaudCommand(),
                        QStringLiteral("set-baud: RATE must be one of 1200 2400 4800 9600 "
                                       "19200 38400 57600 115200"));
    }
    // The devices are told the rate's index in the baud table, not the number of bit/s; the
    // confirmation line prints the rate itself.
    return ReportDone(
        ChangeBaudRate(session.link(), session.op(), session.folder(), *BaudIndexOf(*rate)),
        QStringLiteral("set-baud: the devices were told %1 bit/s; later commands use it")
            .arg(*rate));
}

}  // namespace

Command SetBaudCommand() {
    return {
        .name = QStringLiteral("set-baud"),
        .summary = QStringLiteral("tell the devices a new baud rate and store it (\"修改波特率\")"),
        .arguments = OneArgument(QStringLiteral("RATE")),
        .description = QStringLiteral(
            "Sends the baud-rate command with the index of RATE (1200 2400 4800 9600 19200\n"
            "38400 57600 115200) to every device at the current line speed, shows \"操作完成\"\n"
            "for a second and stores the index in BTL.TXT, so later commands use RATE.\n"
            "Wired links only: radio modules keep their own rate."),
        .run = RunSetBaud,
    };
}

}  // namespace zimu::cli
