#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "operations/other_functions.h"

namespace zimu::cli {

namespace {

int runCaptions(Session& session, const CommandArgs& args) {
    const QString word = args.positionals.first();
    if (word != QLatin1String("on") && word != QLatin1String("off")) {
        return badUsage(captionsCommand(), QStringLiteral("give on or off"));
    }
    const bool on = word == QLatin1String("on");
    return runOnTargets(
        session,
        [&](const TargetSet& targets) {
            return SwitchCaptions(session.link(), session.op(), targets, on);
        },
        [&](const TargetSet& targets) {
            return QStringLiteral("captions: %1 sent to %2").arg(word, targetsDescription(targets));
        });
}

}  // namespace

Command captionsCommand() {
    return {
        .name = QStringLiteral("captions"),
        .summary = QStringLiteral("captions off (\"关闭字幕\") or back on (\"恢复字幕\") (0x19)"),
        .arguments = OneArgument(QStringLiteral("on|off")),
        .description = QStringLiteral(
            "Switches the captions of the targets off or back on. No device answers;\n"
            "\"操作完成\" means the bytes were written."),
        .run = runCaptions,
    };
}

}  // namespace zimu::cli
