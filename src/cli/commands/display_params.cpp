/*
 * Implements display-params, which sends a placement and a look byte for either the picture panel
 * or, with --logo-panel, the QR/logo panel. RunDisplayParams first refuses any option that belongs
 * to the other panel. It starts from that panel's start-up values and lets the options override
 * them under the panel's own checks. It then builds DisplayParams from the read placement,
 * LookByte and a send mode, and passes RunOnTargets one lambda to send them and one to describe
 * them.
 */
#include "graphics/display_params.h"
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/list_choice.h"
#include "cli/option_reader.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "fields/download_fields.h"
#include "fields/number_fields.h"
#include "fields/qr_logo_fields.h"

namespace zimu::cli {

namespace {

// These option names are shared by the reader calls and the command's option table, so the two
// stay in step.
const QString kLogoPanel = QStringLiteral("--logo-panel");
const QString kX = QStringLiteral("--x");
const QString kY = QStringLiteral("--y");
const QString kBackground = QStringLiteral("--background");
const QString kColour = QStringLiteral("--colour");
const QString kBrightness = QStringLiteral("--brightness");

int RunDisplayParams(Session& session, const CommandArgs& args) {
    const bool logoPanel = args.has(kLogoPanel);
    // --colour and --brightness fill the same second list choice, so each is accepted only with
    // its own panel.
    if (logoPanel && args.has(kColour)) {
        return BadUsage(DisplayParamsCommand(),
                        QStringLiteral("--colour is the picture panel's; use --brightness"));
    }
    if (!logoPanel && args.has(kBrightness)) {
        return BadUsage(DisplayParamsCommand(),
                        QStringLiteral("--brightness is the QR/logo panel's (--logo-panel)"));
    }
    // Each panel's values at start-up, checked as its fields are typed.
    QString xText = logoPanel ? QStringLiteral("720") : QStringLiteral("1");
    QString yText = QStringLiteral("470");
    // The list indices start at 7 and 4 for the logo panel and at 6 and 1 for the picture panel,
    // as the option help states.
    int background = logoPanel ? 7 : 6;
    int colour = logoPanel ? 4 : 1;  // "图片亮度" or "图片黑/白"
    OptionReader reader(args);
    // Each offset text goes through the panel's own check; a failure lands in the reader's error.
    reader.field(kX, logoPanel ? CheckLogoHorizontalOffset : CheckHorizontalOffset, xText);
    reader.field(kY, logoPanel ? CheckLogoVerticalOffset : CheckVerticalPosition, yText);
    QString error = reader.error();
    // The list choices are given that same error string, so a single bad-usage exit covers every
    // option.
    ReadListChoice(args, kBackground, BackgroundNames(), background, error);
    ReadListChoice(args, logoPanel ? kBrightness : kColour,
                   logoPanel ? BrightnessNames() : BlackWhiteNames(), colour, error);
    if (!error.isEmpty()) {
        return BadUsage(DisplayParamsCommand(), error);
    }
    // The texts are read again into a placement by the panel's own reader; a refusal is shown as
    // the field shows it and gives bad usage.
    const FieldsRead<PicturePlacement> placement =
        logoPanel ? LogoPlacementFromFields(xText, yText) : PlacementFromFields(xText, yText);
    if (!placement.values) {
        placement.refusal->show(session.op());
        return kExitBadUsage;
    }
    DisplayParams params;
    params.placement = *placement.values;
    // The background and the colour or brightness index are combined into a single look byte.
    params.look = LookByte(background, colour);
    // The QR/logo panel is shown in send mode 6, the picture panel in 4 and 5.
    params.sendMode =
        logoPanel ? session.options().sendMode.value_or(kSendModeQrLogo) : session.sendMode();
    return RunOnTargets(
        session,
        [&](const TargetSet& targets) {
            return SendDisplayParams(session.link(), session.op(), targets, params);
        },
        [&](const TargetSet& targets) {
            // The lists' entries as the panel shows them, not the look byte.
            const QString second =
                logoPanel ? QStringLiteral("brightness \"%1\"").arg(BrightnessNames().at(colour))
                          : QStringLiteral("colour \"%1\"").arg(BlackWhiteNames().at(colour));
            // The offsets are printed from the read placement, not from the option texts.
            return QStringLiteral(
                       "display parameters sent to %1: x %2, y %3, background \"%4\", %5")
                .arg(TargetsDescription(targets))
                .arg(params.placement.horizontalOffset)
                .arg(params.placement.verticalPosition)
                .arg(BackgroundNames().at(background), second);
        });
}

}  // namespace

Command DisplayParamsCommand() {
    return {
        .name = QStringLiteral("display-params"),
        .summary =
            QStringLiteral("move and restyle the shown picture or logo (\"修改并保存显示参数\", "
                           "\"单独修改以上参数\")"),
        .options = {{kLogoPanel, QString(),
                     QStringLiteral("the QR/logo panel's values (\"单独修改以上参数\") instead of "
                                    "the picture panel's")},
                    {kX, QStringLiteral("X"),
                     QStringLiteral("\"水平偏移\": 0-860 (default 1; 720 with --logo-panel)")},
                    {kY, QStringLiteral("Y"),
                     QStringLiteral("\"垂直位移\" / \"垂直偏移\": 0-620 (default 470)")},
                    {kBackground, QStringLiteral("K"),
                     ListEntriesHelp(BackgroundNames()) +
                         QStringLiteral(" (default 6; 7 with --logo-panel)")},
                    {kColour, QStringLiteral("C"),
                     QStringLiteral("\"图片黑/白\": ") + ListEntriesHelp(BlackWhiteNames()) +
                         QStringLiteral(" (default 1)")},
                    {kBrightness, QStringLiteral("B"),
                     QStringLiteral("\"图片亮度\" (--logo-panel): ") +
                         ListEntriesHelp(BrightnessNames()) + QStringLiteral(" (default 4)")}},
        .description = QStringLiteral(
            "Sends the position and look of the static picture (the picture panel's values:\n"
            "\"修改并保存显示参数\") or, with --logo-panel, of the logo (the QR/logo panel's:\n"
            "\"单独修改以上参数\") to the targets with command 0x8B; the device does not answer."),
        .notes = QStringLiteral(
            "Exit status: 0 sent, 1 a line failure, 2 bad options, an offset that cannot\n"
            "be sent, or an empty queue."),
        .run = RunDisplayParams,
    };
}

}  // namespace zimu::cli
