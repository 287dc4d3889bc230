/*
 * Implements `video-source`. INDEX must lie in 0 to kVideoSources - 1, and RunOnTargets sends it
 * to the resolved targets. The report line names the source through VideoSourceNames.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/list_choice.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "operations/other_functions.h"

namespace zimu::cli {

namespace {

int RunVideoSource(Session& session, const CommandArgs& args) {
    // The range is inclusive; the same index is the value sent and the position looked up in
    // VideoSourceNames() for the report line.
    const std::optional<int> source = WholeNumberIn(args.positionals.first(), 0, kVideoSources - 1);
    if (!source) {
        return BadUsage(VideoSourceCommand(), QStringLiteral("INDEX must be 0-7"));
    }
    return RunOnTargets(
        session,
        [&](const TargetSet& targets) {
            return SetVideoSource(session.link(), session.op(), targets, *source);
        },
        [&](const TargetSet& targets) {
            return QStringLiteral("video-source: %1 sent to %2")
                .arg(VideoSourceNames().at(*source), TargetsDescription(targets));
        });
}

}  // namespace

Command VideoSourceCommand() {
    return {
        .name = QStringLiteral("video-source"),
        .summary = QStringLiteral("the targets' video source 0-7 (0x14)"),
        .arguments = OneArgument(QStringLiteral("INDEX")),
        .description = QStringLiteral(
            "Sends the video source INDEX to the targets: 0 外部视频输入, internal screens\n"
            "1 黑 2 蓝 3 红 4 紫 5 绿 6 青 7 黄. No device answers; \"操作完成\" means the\n"
            "bytes were written. Exit status 2 for any other INDEX."),
        .run = RunVideoSource,
    };
}

}  // namespace zimu::cli
