/*
 * Implements `switch`. The single CODE argument must be a whole number from kFirstSwitchCode to
 * kLastSwitchCode. RunOnTargets then sends that function code to the resolved targets and prints a
 * line naming the code and the targets.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "operations/other_functions.h"

namespace zimu::cli {

namespace {

int RunSwitch(Session& session, const CommandArgs& args) {
    // Both ends are inclusive; a word that is not a whole number also yields no code and ends as a
    // usage error.
    const std::optional<int> code =
        WholeNumberIn(args.positionals.first(), kFirstSwitchCode, kLastSwitchCode);
    if (!code) {
        return BadUsage(SwitchCommand(), QStringLiteral("CODE must be a whole number 8-17"));
    }
    return RunOnTargets(
        session,
        [&](const TargetSet& targets) {
            return SwitchFunction(session.link(), session.op(), targets, *code);
        },
        [&](const TargetSet& targets) {
            // The two arg calls fill the placeholders in order, e.g. code 13 gives "switch:
            // function 13 sent to " followed by the targets' description.
            return QStringLiteral("switch: function %1 sent to %2")
                .arg(*code)
                .arg(TargetsDescription(targets));
        });
}

}  // namespace

Command SwitchCommand() {
    return {
        .name = QStringLiteral("switch"),
        .summary = QStringLiteral("function switch CODE 8-17 to the targets (0x13)"),
        .arguments = OneArgument(QStringLiteral("CODE")),
        .description = QStringLiteral(
            "Sends the function switch CODE to the targets, as the other-functions items do:\n"
            "  8 取消间歇滚动            9 关滚动及其间歇功能     10 恢复/开滚动及其间歇功能\n"
            " 12 关闭静止字幕           13 打开静止字幕          14 关闭台标/角标\n"
            " 15 打开台标/角标          16 打开滚动              17 不停滚动\n"
            "No device answers; \"操作完成\" means the bytes were written. Exit status 2 for a\n"
            "CODE outside 8-17 or an empty queue."),
        .run = RunSwitch,
    };
}

}  // namespace zimu::cli
