/*
 * Implements the `static` command, which lays text out as a static caption in a built-in font and
 * sends it. RunStatic starts from the parameters saved for the send mode in the session folder and
 * lets each option override its own parameter. The offset, position and display-time texts are
 * then validated together through ReadStaticCaptionFields. The checked values fill a
 * StaticCaption, which is either rendered to a screen file or passed to SendCaption, whose lambdas
 * send it with StaticSend and word the result with DoneLine.
 */
#include "captions/static_params_file.h"
#include "captions/static_send.h"
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/list_choice.h"
#include "cli/option_reader.h"
#include "cli/screen_option.h"
#include "cli/session.h"
#include "fields/caption_fields.h"
#include "graphics/glyph_lists.h"
#include "send_screens/send_screens.h"

namespace zimu::cli {

namespace {

// Option names shared by the option table in StaticCommand and the reads in RunStatic.
const QString kSpacing = QStringLiteral("--spacing");
const QString kX = QStringLiteral("--x");
const QString kY = QStringLiteral("--y");
const QString kBrightness = QStringLiteral("--brightness");
const QString kBackground = QStringLiteral("--background");
const QString kBoot = QStringLiteral("--boot");
const QString kTime = QStringLiteral("--time");

QString DoneLine(const StaticCaption& caption, const TargetSet& targets) {
    // The lists' entries as the panel shows them; the boxes' numbers as sent.
    const StaticCaptionParams& p = caption.params;
    // QList::value returns an empty string for an index outside a list, so an unexpected stored
    // index prints a blank entry rather than failing.
    const QString line =
        QStringLiteral(
            "static caption (%1) %2 to %3: spacing %4, x %5, y %6, brightness %7, "
            "background %8")
            .arg(CaptionModeName(caption.mode),
                 caption.boot ? QStringLiteral("sent and kept as the boot caption")
                              : QStringLiteral("sent"),
                 TargetsDescription(targets), LineSpacingEntries().value(p.lineSpacing))
            .arg(p.horizontalOffset)
            .arg(p.verticalPosition)
            .arg(BrightnessNames().value(p.brightness), BackgroundNames().value(p.background));
    return line + DisplayTimeNote(caption.displayTime);
}

int RunStatic(Session& session, const CommandArgs& args) {
    // false asks for a static mode; a scrolling mode is refused with the error text for the
    // session's send mode.
    const std::optional<int> mode = CaptionSendMode(session, false);
    if (!mode) {
        return BadUsage(StaticCommand(), *WrongSendModeError(session.sendMode(), false));
    }
    // The panel's values: the mode's saved parameters, else its initial ones.
    StaticCaption caption;
    caption.mode = *mode;
    // The saved entry is loaded before the options are read, so each option overrides only its own
    // parameter and the others keep their saved values.
    const StaticParamsEntry stored = StaticParamsOfMode(session.folder(), *mode);
    caption.params = stored.params;
    StaticCaptionFieldTexts fields;
    // x and y start as the saved entry's texts, so stored and typed values go through the same
    // field checks below.
    fields.horizontalOffsetText = stored.horizontalOffsetText;
    fields.verticalPositionText = stored.verticalPositionText;

    OptionReader reader(args);
    // The list options are range-checked here: spacing 0-16, brightness 0-4 and background 0-7,
    // the index ranges the help text lists.
    reader.number(kSpacing, 0, 16, caption.params.lineSpacing);
    reader.field(kX, CheckStaticHorizontalOffset, fields.horizontalOffsetText);
    reader.field(kY, CheckStaticVerticalPosition, fields.verticalPositionText);
    reader.number(kBrightness, 0, 4, caption.params.brightness);
    reader.number(kBackground, 0, 7, caption.params.background);
    // The display time starts from StaticCaptionFieldTexts' own initial text, not from the saved
    // parameters.
    reader.field(kTime, CheckCaptionDisplayTime, fields.displayTimeText);
    const CaptionText text = ReadCaptionText(args);
    const QString error = reader.error().isEmpty() ? text.error : reader.error();
    if (!error.isEmpty()) {
        return BadUsage(StaticCommand(), error);
    }
    // The three texts are converted together; any refusal is shown through session.op() and ends
    // as a usage error before anything is sent.
    const FieldsRead<StaticCaptionFieldValues> read = ReadStaticCaptionFields(fields);
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }

    caption.text = text.text;
    caption.params.horizontalOffset = read.values->horizontalOffset;
    caption.params.verticalPosition = read.values->verticalPosition;
    // The caption carries both the converted numbers and the accepted texts of x and y into
    // StaticSend, which also receives the session folder.
    caption.horizontalOffsetText = fields.horizontalOffsetText;
    caption.verticalPositionText = fields.verticalPositionText;
    caption.displayTime = read.values->displayTime;
    caption.boot = args.has(kBoot);
    // A screen path renders the layout, with mode and parameters, to a file and sends nothing;
    // --boot and the display time take no part there.
    if (const QString screen = ScreenPathOf(args); !screen.isEmpty()) {
        return SaveScreen(StaticSendScreen(caption.text, caption.mode, caption.params), screen);
    }
    // The lambdas capture caption and session by reference; SendCaption calls them before
    // RunStatic returns.
    return SendCaption(
        session,
        [&](const TargetSet& targets, ModeTexts& texts) {
            return StaticSend(session.link(), session.op(), targets, texts, session.folder(),
                              caption);
        },
        [&](const TargetSet& targets) { return DoneLine(caption, targets); });
}

}  // namespace

Command StaticCommand() {
    return {
        .name = QStringLiteral("static"),
        .summary =
            QStringLiteral("send a static caption in the built-in font (\"刷新发送\", modes 2, 3)"),
        .arguments =
            ArgumentForms(QStringLiteral("TEXT|--file PATH"), 0, CommandArguments::kAnyNumber),
        .options =
            {{kFileOption, QStringLiteral("PATH"),
              QStringLiteral("the caption from a file instead of TEXT")},
             {kSpacing, QStringLiteral("S"),
              QStringLiteral("\"行距\": scan lines between text lines, 0-16 (default 5)")},
             {kX, QStringLiteral("X"), QStringLiteral("\"水平偏移\": 0-860 (default 5)")},
             {kY, QStringLiteral("Y"),
              QStringLiteral("\"垂直位置\": 0-620 (PAL; NTSC up to 520) (default 150)")},
             {kBrightness, QStringLiteral("G"),
              QStringLiteral("\"亮度\": 0 \"⒈字符最亮\" ... 3 \"⒋字符最暗\", 4 \"⒌黑色字符\" "
                             "(default 0)")},
             {kBackground, QStringLiteral("K"),
              QStringLiteral(
                  "\"背景\": 0-3 \"⒈灰透明背景A\"-\"⒋灰透明背景D\", 4 \"⒌黑背景覆盖\",\n"
                  "5 \"⒍灰背景覆盖\", 6 \"⒎无背景全透明\", 7 \"⒏背景白色\" (default 6)")},
             {kBoot, QString(),
              QStringLiteral("\"并保存为开机信息\": the device also keeps it as its boot caption")},
             {kTime, QStringLiteral("S"),
              QStringLiteral("\"秒后自动关闭\": display time in seconds, 0-60000 (default 0: "
                             "none)")},
             ScreenCommandOption()},
        .description = QStringLiteral(
            "Lays TEXT (or the text of --file PATH: UTF-8, or GBK when it is not UTF-8) out\n"
            "in lines of the built-in font of the send mode (--mode: 2 large, 16 characters\n"
            "a line; 3 small, 24 a line; default the stored mode) and sends it to the\n"
            "targets (--target, default the stored choice) as a static caption. Then\n"
            "\"操作完成\" (2 s), the delivery check of each single or queued target, and the\n"
            "display time. The text and the parameters are kept for the mode\n"
            "(savefiles/Fszk_jzd.TXT, Fszk_jzx.TXT, jz_zkda_cs.txt, jz_zkxia_cs.txt).\n"
            "The options' defaults: the mode's jz_zk*_cs.txt, else the panel's initial\n"
            "values (below)."),
        .notes = QStringLiteral(
            "More than 480 scan lines is a warning only. Exit status: 0 sent (and delivered,\n"
            "when checked), 1 a line failure or failed deliveries, 2 bad options, a scrolling\n"
            "send mode, an empty caption, one too large for the device's buffer, a closed\n"
            "port or an empty queue."),
        .run = RunStatic,
    };
}

}  // namespace zimu::cli
