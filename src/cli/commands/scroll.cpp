/*
 * Implements the `scroll` command, which sends text as a scrolling caption in a built-in font.
 * RunScroll checks that the send mode is a scrolling one, reads the --time option and the caption
 * text, and converts the display time. It then either writes a send screen to a path or builds a
 * ScrollCaption and hands it to SendCaption. SendCaption receives two lambdas: one runs ScrollSend
 * for the resolved targets, and the other builds the DoneLine that reports the result.
 */
#include "captions/scroll_send.h"
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/option_reader.h"
#include "cli/screen_option.h"
#include "cli/session.h"
#include "fields/caption_fields.h"
#include "send_screens/send_screens.h"

namespace zimu::cli {

namespace {

// Option names shared by the option table in ScrollCommand and the reads in RunScroll, so both use
// one spelling.
const QString kAppend = QStringLiteral("--append");
const QString kBoot = QStringLiteral("--boot");
const QString kTime = QStringLiteral("--time");

QString DoneLine(const ScrollCaption& caption, const TargetSet& targets) {
    // --append wins over --boot in the wording: with both flags the line says "appended".
    const QString how = caption.append ? QStringLiteral("appended")
                        : caption.boot ? QStringLiteral("saved as the boot caption")
                                       : QStringLiteral("sent");
    // DisplayTimeNote's text is appended after the formatted sentence, so the note always ends the
    // line.
    return QStringLiteral("scrolling caption (%1) %2 to %3")
               .arg(CaptionModeName(caption.mode), how, TargetsDescription(targets)) +
           DisplayTimeNote(caption.displayTime);
}

int RunScroll(Session& session, const CommandArgs& args) {
    // The second argument asks for a scrolling mode; when the mode does not qualify,
    // WrongSendModeError supplies the usage text.
    const std::optional<int> mode = CaptionSendMode(session, true);
    if (!mode) {
        return BadUsage(ScrollCommand(), *WrongSendModeError(session.sendMode(), true));
    }
    // "0" is the display-time text used when --time is not given.
    QString timeText = QStringLiteral("0");
    OptionReader reader(args);
    reader.field(kTime, CheckCaptionDisplayTime, timeText);
    const CaptionText text = ReadCaptionText(args);
    // An option error is reported ahead of a caption-text error, so exactly one message is shown
    // even when both fail.
    const QString error = reader.error().isEmpty() ? text.error : reader.error();
    if (!error.isEmpty()) {
        return BadUsage(ScrollCommand(), error);
    }
    // The text passed the format check of reader.field; this conversion can still refuse it, and
    // that refusal is shown through session.op() and ends as a usage error.
    const FieldValue time = CaptionDisplayTimeForUse(timeText);
    if (!time.value) {
        FieldRefusal(time.message).show(session.op());
        return kExitBadUsage;
    }

    // With a screen path the caption is rendered to a file and nothing is sent, so --append,
    // --boot and the display time play no part on that path.
    if (const QString screen = ScreenPathOf(args); !screen.isEmpty()) {
        return SaveScreen(ScrollSendScreen(text.text, *mode), screen);
    }
    ScrollCaption caption;
    caption.text = text.text;
    caption.mode = *mode;
    caption.append = args.has(kAppend);
    caption.boot = args.has(kBoot);
    caption.displayTime = *time.value;
    // The lambdas capture caption and session by reference; SendCaption calls them before
    // RunScroll returns, so those locals are still alive.
    return SendCaption(
        session,
        [&](const TargetSet& targets, ModeTexts& texts) {
            return ScrollSend(session.link(), session.op(), targets, texts, caption);
        },
        [&](const TargetSet& targets) { return DoneLine(caption, targets); });
}

}  // namespace

Command ScrollCommand() {
    return {
        .name = QStringLiteral("scroll"),
        .summary = QStringLiteral(
            "send a scrolling caption in the built-in font (\"刷新发送\", modes 0, 1)"),
        .arguments =
            ArgumentForms(QStringLiteral("TEXT|--file PATH"), 0, CommandArguments::kAnyNumber),
        .options = {{kFileOption, QStringLiteral("PATH"),
                     QStringLiteral("the caption from a file instead of TEXT")},
                    {kAppend, QString(),
                     QStringLiteral("\"追加发送\": add to the scrolling caption instead of "
                                    "replacing it")},
                    {kBoot, QString(),
                     QStringLiteral("\"并保存为开机信息\": store it as the caption the device "
                                    "scrolls\nafter power-on (at most 4000 bytes; --append "
                                    "sends it as usual)")},
                    {kTime, QStringLiteral("S"),
                     QStringLiteral("\"秒后自动关闭\": display time in seconds, 0-60000 "
                                    "(default 0: none)")},
                    ScreenCommandOption()},
        .description = QStringLiteral(
            "Sends TEXT (or the text of --file PATH: UTF-8, or GBK when it is not UTF-8)\n"
            "to the targets (--target, default the stored choice) as the scrolling caption\n"
            "in the built-in font of the send mode (--mode: 0 large, 1 small; default the\n"
            "stored mode). Line breaks scroll as full-width blanks. Then \"操作完成\" (2 s),\n"
            "the delivery check of each single or queued target, and the display time.\n"
            "The text is kept as the mode's caption (savefiles/Fszk_Gdd.TXT, Fszk_Gdx.TXT)."),
        .notes = QStringLiteral(
            "Exit status: 0 sent (and delivered, when checked), 1 a line failure or failed\n"
            "deliveries, 2 bad options, a static send mode, an empty or too long caption\n"
            "(at most 2000 characters), a closed port or an empty queue."),
        .run = RunScroll,
    };
}

}  // namespace zimu::cli
