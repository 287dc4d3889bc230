/*
 * Implements the picture command, which either writes preview files instead of sending or
 * downloads the fitted picture to the chosen targets and builds one summary line. Both paths read
 * the placement and colour through ReadPictureFields. A refusal at either point is shown through
 * the session's operator interface and gives the bad-usage status. The preview path fits and packs
 * the picture itself with PreparePicture. The download path leaves that to DownloadPicture, which
 * reports the size line through a hook.
 */
#include <QImage>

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
#include "fields/list_entries.h"
#include "graphics/download_preparation.h"
#include "graphics/picture_download.h"
#include "graphics/preview.h"
#include "send_screens/send_screens.h"

namespace zimu::cli {

namespace {

// "picture a.png (图片宽度：100  图片高度：40) downloaded to address 0: 112 x 40 dots at
// x 1, y 470, colour \"黑色\"".
QString DoneLine(const QString& file, const DownloadResult& result, const PictureValues& values,
                 const TargetSet& targets) {
    // The size text comes from the download result and the targets text from the same TargetSet
    // used for sending. The colour name is looked up by colourIndex in BlackWhiteNames.
    return QStringLiteral("picture %1 (%2) downloaded to %3: %4, colour \"%5\"")
        .arg(file, result.sizeLine, TargetsDescription(targets),
             DotsAndPlacement(result.dots, values.placement),
             BlackWhiteNames().value(values.colourIndex));
}

// The packed dots as the device would show them (--preview), or the screen they make
// at their offsets (--screen), written instead of sending.
int WritePreview(Session& session, const QString& file, const PictureOptions& options,
                 const QString& screenPath) {
    // Only the height limit and gray adjustment are needed to fit and pack the picture. The
    // placement fields are read later, and only when a screen file is wanted.
    const FieldsRead<PictureFit> fit =
        ReadPictureFit(options.panel.heightLimitText, options.panel.grayAdjustText);
    if (!fit.values) {
        fit.refusal->show(session.op());
        return kExitBadUsage;
    }
    DrawingSurface surface;
    const PreparedPicture prepared = PreparePicture(surface, file, *fit.values);
    // The size line is printed before the refusal check, so a picture beyond the limits still
    // shows its size.
    if (!prepared.sizeLine.isEmpty()) {
        // As the window's size line: a note; the files written are the results.
        PrintErr(prepared.sizeLine);
    }
    if (prepared.refusal) {
        session.op().message(prepared.refusal->text, prepared.refusal->title,
                             prepared.refusal->icon);
        return kExitBadUsage;
    }
    // When both --preview and --screen are given, the preview is saved first. The screen follows
    // only if that save returned kExitOk; a failed save returns its own status at once.
    if (!options.previewPath.isEmpty()) {
        const int status = SavePreview(
            PreviewImage(prepared.dots, PicturePreviewColours(options.panel.colourIndex)),
            options.previewPath);
        if (status != kExitOk || screenPath.isEmpty()) {
            return status;
        }
    }
    // The offsets as at sending time.
    const FieldsRead<PictureValues> read = ReadPictureFields(options.panel);
    // A placement field that cannot be read refuses the screen file even when a preview has
    // already been written.
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }
    return SaveScreen(
        PictureSendScreen(prepared.dots, read.values->placement, read.values->colourIndex),
        screenPath);
}

// Option errors are reported with this command's usage text. Any preview or screen request returns
// before the line is touched, so nothing is sent.
int RunPicture(Session& session, const CommandArgs& args) {
    const PictureOptions options = ReadPictureOptions(args);
    if (!options.error.isEmpty()) {
        return BadUsage(PictureCommand(), options.error);
    }
    const QString file = args.positionals.first();
    const QString screenPath = ScreenPathOf(args);
    if (!options.previewPath.isEmpty() || !screenPath.isEmpty()) {
        return WritePreview(session, file, options, screenPath);
    }
    const FieldsRead<PictureValues> read = ReadPictureFields(options.panel);
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }
    // The address book is loaded from the session's folder so SessionTargets can resolve --target
    // or the stored choice.
    const AddressBook book = AddressBook::load(session.folder());
    const TargetSet targets = SessionTargets(session, book);
    // The file dialog's answer is the command's argument.
    session.op().setFilesToOpen({file});
    DrawingSurface surface;
    // Only the size line hook is set; the other hooks keep their defaults.
    DownloadHooks hooks;
    // The size line shows before a limit's box, as in the window.
    hooks.showSizeLine = [](const QString& line) { PrintErr(line); };
    const DownloadResult result =
        DownloadPicture(session.link(), session.op(), surface, targets, *read.values, hooks);
    // The done line is built before ReportDownload is called, whatever the result, and
    // ReportDownload turns the result into the exit status.
    return ReportDownload(result, DoneLine(file, result, *read.values, targets));
}

}  // namespace

// Table entry for picture: one FILE argument, options from PictureCommandOptions, run points at
// RunPicture.
Command PictureCommand() {
    return {
        .name = QStringLiteral("picture"),
        .summary = QStringLiteral("download a picture as the static graphic (\"图片下载\")"),
        .arguments = OneArgument(QStringLiteral("FILE")),
        .options = PictureCommandOptions(),
        .description = QStringLiteral(
            "Fits the picture (BMP, GIF, JPEG, ICO, PNG) to the height limit, packs it into\n"
            "dots with the gray adjustment and downloads it to the targets (--target, default\n"
            "the stored choice) with command 0x88; each target echoes the dots' check byte,\n"
            "then the targets alone are restarted (a broadcast restarts every device).\n"
            "The size line and \"下载成功！\" or \"下载出错，请重试或通信出错！\" go to stderr as\n"
            "the window shows them; a download that succeeded prints one line on stdout: the\n"
            "file, its size and where it went."),
        .notes = QStringLiteral(
            "Exit status: 0 downloaded, 1 no echo, a wrong one or a line failure,\n"
            "2 bad options, a field that cannot be sent, a picture beyond the limits or\n"
            "an unreadable file, or an empty queue."),
        .run = RunPicture,
    };
}

}  // namespace zimu::cli
