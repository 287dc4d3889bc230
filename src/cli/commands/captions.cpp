/*
 * Defines the captions command. RunCaptions accepts only the word on or off and turns it into a
 * bool. It then hands two lambdas to RunOnTargets: one calls SwitchCaptions for a target set, and
 * the other builds the done line naming the word and the targets.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "operations/other_functions.h"

namespace zimu::cli {

namespace {

int RunCaptions(Session& session, const CommandArgs& args) {
    const QString word = args.positionals.first();
    if (word != QLatin1String("on") && word != QLatin1String("off")) {
        return BadUsage(CaptionsCommand(), QStringLiteral("give on or off"));
    }
    // Any other word has already been refused with a bad-usage status, so this comparison only has
    // to tell on from off.
    const bool on = word == QLatin1String("on");
    return RunOnTargets(
        session,
        [&](const TargetSet& targets) {
            return SwitchCaptions(session.link(), session.op(), targets, on);
        },
        [&](const TargetSet& targets) {
            return QStringLiteral("captions: %1 sent to %2").arg(word, TargetsDescription(targets));
        });
}

}  // namespace

Command CaptionsCommand() {
    return {
        .name = QStringLiteral("captions"),
        .summary = QStringLiteral("captions off (\"关闭字幕\") or back on (\"恢复字幕\") (0x19)"),
        .arguments = OneArgument(QStringLiteral("on|off")),
        .description = QStringLiteral(
            "Switches the captions of the targets off or back on. No device answers;\n"
            "\"操作完成\" means the bytes were written."),
        .run = RunCaptions,
    };
}

}  // namespace zimu::cli
