/*
 * Defines the `restart` command, which sends a restart to every device through RestartDevice and
 * hands the outcome to ReportDone along with the line printed on acknowledgement. It uses neither
 * arguments nor a target choice.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "operations/device_setup.h"

namespace zimu::cli {

namespace {

int RunRestart(Session& session, const CommandArgs&) {
    return ReportDone(RestartDevice(session.link(), session.op()),
                      QStringLiteral("restart: the devices acknowledged"));
}

}  // namespace

Command RestartCommand() {
    return {
        .name = QStringLiteral("restart"),
        .summary = QStringLiteral("restart the devices (\"重启\")"),
        .description = QStringLiteral(
            "Sends the restart command to every device and waits up to 1000 ms for the\n"
            "acknowledgement; \"通信错误！\" and exit status 1 when it does not come."),
        .run = RunRestart,
    };
}

}  // namespace zimu::cli
