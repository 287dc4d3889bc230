/*
 * Implements display-items. It sends one entry of the boot display-item list to the targets
 * through RunOnTargets and SetDisplayItems, and reports the entry in the list's own wording.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "fields/list_entries.h"
#include "operations/other_functions.h"

namespace zimu::cli {

namespace {

int RunDisplayItems(Session& session, const CommandArgs& args) {
    // The index must be a whole number from 0 to 16, and DisplayItemsForEntry may still give no
    // items for it; both failures produce the same bad-usage message.
    const std::optional<int> index = WholeNumberIn(args.positionals.first(), 0, 16);
    const std::optional<DisplayItems> items =
        index ? DisplayItemsForEntry(*index) : std::optional<DisplayItems>();
    if (!items) {
        return BadUsage(DisplayItemsCommand(),
                        QStringLiteral("INDEX must be 0-7 (saved) or 9-16 (not saved)"));
    }
    return RunOnTargets(
        session,
        [&](const TargetSet& targets) {
            return SetDisplayItems(session.link(), session.op(), targets, *items);
        },
        [&](const TargetSet& targets) {
            // The entry as the window's list shows it: 9-16 repeat 0-7, not saved.
            const QString entry =
                DisplayItemNames().at(*index % 9) +
                (items->save ? QStringLiteral("（保存）") : QStringLiteral("（不保存）"));
            // Index 12, for example, names entry 12 % 9 = 3, and the saved or not-saved mark
            // follows items->save.
            return QStringLiteral("display-items: %1 sent to %2")
                .arg(entry, TargetsDescription(targets));
        });
}

}  // namespace

Command DisplayItemsCommand() {
    return {
        .name = QStringLiteral("display-items"),
        .summary =
            QStringLiteral("what the targets show: the boot display-item list's entry (0x13)"),
        .arguments = OneArgument(QStringLiteral("INDEX")),
        .description = QStringLiteral(
            "Sends the entry INDEX of the list \"设置开机字幕显示项目\" to the targets:\n"
            "  0 全部关闭          1 仅开滚动显示        2 仅开静止图文     3 关闭台标其他全开\n"
            "  4 仅开台标          5 关静止图文其他全开  6 关滚动其他全开   7 全部打开\n"
            "0-7 are saved as the devices' power-on setting; 9-16 are the same eight\n"
            "(INDEX - 9) not saved. No device answers; \"操作完成\" means the bytes were\n"
            "written. Exit status 2 for any other INDEX (8 and 17 are the list's \"取消退出\")."),
        .run = RunDisplayItems,
    };
}

}  // namespace zimu::cli
