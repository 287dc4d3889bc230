/*
 * Defines the `reset` command, which sends a restart to the chosen targets through RunOnTargets.
 * The first lambda performs the send for the resolved target set, and the second builds the line
 * naming those targets. The command takes no arguments.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "operations/other_functions.h"

namespace zimu::cli {

namespace {

int RunReset(Session& session, const CommandArgs&) {
    // Both lambdas receive a TargetSet from RunOnTargets, so the message can name the same targets
    // the restart went to.
    return RunOnTargets(
        session,
        [&](const TargetSet& targets) { return Reset(session.link(), session.op(), targets); },
        [&](const TargetSet& targets) {
            return QStringLiteral("reset: restart sent to %1").arg(TargetsDescription(targets));
        });
}

}  // namespace

Command ResetCommand() {
    return {
        .name = QStringLiteral("reset"),
        .summary = QStringLiteral("restart the targets (\"设备重启\", 0x15 05)"),
        .description = QStringLiteral(
            "Restarts the targets (--target broadcast|ADDR|queue) as the other-functions item\n"
            "\"设备重启\" does. No device answers; \"操作完成\" means the bytes were written.\n"
            "`restart` is the top row's \"重启\" to every device, which is acknowledged."),
        .run = RunReset,
    };
}

}  // namespace zimu::cli
