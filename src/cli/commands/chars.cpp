/*
 * Implements the chars command, which draws the caption words as dots and downloads them to the
 * targets. RunChars settles the send mode in order: the command's own option, then the global
 * --mode, then the stored mode. It then takes one of two paths. It can write a preview or screen
 * file through WritePreview and send nothing. Otherwise it reads the placement fields, loads the
 * address book and calls DownloadCharacters. DoneLine turns the download and its result into the
 * line that ReportDownload prints.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/download_status.h"
#include "cli/exit_status.h"
#include "cli/panel_options.h"
#include "cli/screen_option.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "devices/address_book.h"
#include "fields/download_fields.h"
#include "fields/list_entries.h"
#include "graphics/download_preparation.h"
#include "graphics/preview.h"
#include "send_screens/send_screens.h"

namespace zimu::cli {

namespace {

// "characters (静止开机图文) sent to address 7: 72 x 32 dots at x 1, y 470, colour \"黑色\",
// background \"⒎无背景全透明\", shown for 300 s".
QString DoneLine(const CharacterDownload& download, const DownloadResult& result,
                 const TargetSet& targets) {
    // The colour and the background are shown by their list entries, looked up by the indices the
    // download carries; the display-time note is appended after the formatted line.
    return QStringLiteral("characters (%1) sent to %2: %3, colour \"%4\", background \"%5\"")
               .arg(SendModeName(download.sendMode), TargetsDescription(targets),
                    DotsAndPlacement(result.dots, download.placement),
                    BlackWhiteNames().value(download.colourIndex),
                    BackgroundNames().value(download.backgroundIndex)) +
           DisplayTimeNote(download.displayTime);
}

// --preview: the characters' dots as the device paints them; --screen: the screen they
// make at their offsets. Written instead of sending.
int WritePreview(Session& session, const CharsOptions& options, const QString& screenPath) {
    const CharacterDownload& panel = options.download;
    // The dot size is checked on its own because the dots must be drawn before the other fields
    // are read; a refused size shows the field's refusal and gives bad usage.
    const FieldValue dotSize = DotSizeForUse(options.fields.dotSizeText);
    if (!dotSize.value) {
        FieldRefusal(dotSize.message).show(session.op());
        return kExitBadUsage;
    }
    // A copy of the glyph settings carries the checked dot size, so the options' download is left
    // as it was read.
    GlyphSettings glyphs = panel.glyphs;
    glyphs.dotSize = *dotSize.value;
    DrawingSurface surface;
    const PreparedCharacters prepared = PrepareCharacters(surface, glyphs, panel.captionText);
    // A caption the preparation refuses is reported with the refusal's own text, title and icon.
    if (prepared.refusal) {
        session.op().message(prepared.refusal->text, prepared.refusal->title,
                             prepared.refusal->icon);
        return kExitBadUsage;
    }
    if (!options.previewPath.isEmpty()) {
        const int status = SavePreview(
            PreviewImage(prepared.dots,
                         CharacterPreviewColours(panel.colourIndex, panel.backgroundIndex)),
            options.previewPath);
        // With only --preview, or when saving the preview failed, its status ends the command; the
        // screen is written only after a good preview or when no preview was asked for.
        if (status != kExitOk || screenPath.isEmpty()) {
            return status;
        }
    }
    // The offsets as at sending time.
    const FieldsRead<CharacterFieldValues> read = ReadCharacterFields(options.fields);
    // A refused placement field stops here, after any preview has already been written.
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }
    return SaveScreen(CharacterSendScreen(prepared.dots, read.values->placement, panel.colourIndex,
                                          panel.backgroundIndex),
                      screenPath);
}

int RunChars(Session& session, const CommandArgs& args) {
    CharsOptions options = ReadCharsOptions(args);
    if (!options.error.isEmpty()) {
        return BadUsage(CharsCommand(), options.error);
    }
    options.download.captionText = CaptionFromWords(args.positionals);
    // The command's own mode option wins; the global one is consulted only when that is absent,
    // and it is limited to the two static modes.
    if (!options.modeGiven && session.options().sendMode) {
        // The global --mode.
        const int mode = *session.options().sendMode;
        if (mode != kSendModeStaticTemporary && mode != kSendModeStaticBoot) {
            return BadUsage(CharsCommand(), QStringLiteral("chars: --mode must be 4 or 5"));
        }
        // Setting modeGiven makes the stored-mode fallback below skip.
        options.download.sendMode = mode;
        options.modeGiven = true;
    }
    if (!options.modeGiven) {
        // As the window does: its static text panel sends in mode 4 only when the
        // window last closed in mode 4.
        options.download.sendMode = session.storedSendMode() == kSendModeStaticTemporary
                                        ? kSendModeStaticTemporary
                                        : kSendModeStaticBoot;
    }
    // A preview path or a screen path turns the command into writing files, and nothing is sent.
    const QString screenPath = ScreenPathOf(args);
    if (!options.previewPath.isEmpty() || !screenPath.isEmpty()) {
        return WritePreview(session, options, screenPath);
    }
    // When sending, the fields are read once, and their dot size, placement and display time
    // overwrite the download's values.
    const FieldsRead<CharacterFieldValues> read = ReadCharacterFields(options.fields);
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }
    options.download.glyphs.dotSize = read.values->dotSize;
    options.download.placement = read.values->placement;
    options.download.displayTime = read.values->displayTime;
    const AddressBook book = AddressBook::load(session.folder());
    const TargetSet targets = SessionTargets(session, book);
    DrawingSurface surface;
    const DownloadResult result =
        DownloadCharacters(session.link(), session.op(), surface, targets, options.download);
    // The done line is built from the result's dots before ReportDownload decides the exit status.
    return ReportDownload(result, DoneLine(options.download, result, targets));
}

}  // namespace

Command CharsCommand() {
    return {
        .name = QStringLiteral("chars"),
        .summary = QStringLiteral("draw a caption as a picture and download it (\"<< 字符下载\")"),
        .arguments = OneOrMoreWords(QStringLiteral("TEXT")),
        .options = CharsCommandOptions(),
        .description = QStringLiteral(
            "Draws TEXT (lines separated by line breaks) in the chosen font and glyph\n"
            "settings, packs every pixel that is not pure white as a dot and downloads\n"
            "it to the targets (--target, default the stored choice) as a static graphic\n"
            "of the send mode, with the display time. No answer is awaited; then\n"
            "\"操作完成\" (2 s) and the delivery check of each single or queued target,\n"
            "whose failed addresses are printed. Once every target has them, one line on\n"
            "stdout says what was sent and to whom."),
        .notes = QStringLiteral(
            "Exit status: 0 sent (and delivered, when checked), 1 a line failure or\n"
            "failed deliveries, 2 bad options, a field that cannot be sent, a caption\n"
            "beyond the limits, or an empty queue."),
        .needsFonts = true,
        .run = RunChars,
    };
}

}  // namespace zimu::cli
