/*
 * Implements the qr command, which checks that any explicit send mode is the QR/logo mode. It then
 * takes the QR text from the stored default, the TEXT argument or --file, and passes it to the
 * shared logo download with no picture file. It shares option reading and the download with the
 * logo command, differing in the true flag and the QrCode button.
 */
#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/logo_command.h"
#include "cli/session.h"
#include "protocol/logo_frames.h"
#include "settings/qr_content_default.h"

namespace zimu::cli {

namespace {

// A text file ends with a line break that is no part of the QR text: one CR LF or LF
// at the end is dropped (the text is already normalised to CR LF).
QString WithoutFinalLineBreak(QString text) {
    // CR LF is tested first so that a final CR LF is not cut to a lone CR. For example,
    // "a\r\nb\r\n" becomes "a\r\nb", and "a\r\n\r\n" becomes "a\r\n": only one break is dropped.
    if (text.endsWith(QStringLiteral("\r\n"))) {
        text.chop(2);
    } else if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

int RunQr(Session& session, const CommandArgs& args) {
    const LogoOptions options = ReadLogoOptions(args, true);
    if (!options.error.isEmpty()) {
        return BadUsage(QrCommand(), options.error);
    }
    // The QR code is made in its own send mode only; elsewhere the button sends a file.
    if (session.options().sendMode && *session.options().sendMode != kSendModeQrLogo) {
        return BadUsage(QrCommand(),
                        QStringLiteral("qr makes a QR code in send mode 6 only; use logo FILE"));
    }
    LogoDownload download;
    download.button = LogoButton::QrCode;
    // The mode is set outright, so after the check above the session's mode plays no further part.
    download.sendMode = kSendModeQrLogo;
    // The stored default is used only when there is neither a positional TEXT nor --file.
    if (args.positionals.isEmpty() && !args.has(kFileOption)) {
        download.qrText = DefaultQrContent(session.folder());
    } else {
        // ReadCaptionText reads the argument or the file, and its error text is reported as a
        // usage error.
        const CaptionText text = ReadCaptionText(args);
        if (!text.error.isEmpty()) {
            return BadUsage(QrCommand(), text.error);
        }
        // Only text from a file loses its final line break; text given on the command line is kept
        // as typed.
        download.qrText = args.has(kFileOption) ? WithoutFinalLineBreak(text.text) : text.text;
    }
    // An empty path is passed where the logo command passes its FILE; the picture is made from
    // qrText.
    return RunLogoDownload(session, download, options, QString());
}

}  // namespace

// Unlike the logo entry, this entry sets needsFonts, and its arguments allow zero or more
// positionals.
Command QrCommand() {
    return {
        .name = QStringLiteral("qr"),
        .summary = QStringLiteral("make a QR code and download it (\"生成二维码并下载\")"),
        .arguments =
            ArgumentForms(QStringLiteral("[TEXT|--file PATH]"), 0, CommandArguments::kAnyNumber),
        .options = LogoCommandOptions(true),
        .description = QStringLiteral(
            "Makes the QR code of TEXT (the UTF-8 bytes; from the file of --file, UTF-8 or GBK,\n"
            "without the file's final line break; without either the stored QR content),\n"
            "\"图片高度\" dots high and as wide as the device receives it (the height rounded up\n"
            "to a multiple of 16: no column is doubled), saves it as EWM.bmp in the program\n"
            "folder, puts the title above it (as many lines as the window's title box shows)\n"
            "and downloads it to the targets (--target, default the stored choice) with command\n"
            "0x89, black on white, shown every N seconds for M seconds. Then \"操作完成\" (2 s),\n"
            "the delivery check of each single or queued target and the restart of the targets.\n"
            "Send mode 6 (\"二维码或台标\") only."),
        .notes = QStringLiteral(
            "Exit status: 0 sent (and delivered, when checked), 1 a line failure or failed\n"
            "deliveries, 2 bad options, a field that cannot be sent, a text too long for the\n"
            "height (or a height too small for any QR code), a picture beyond the limits, or\n"
            "an empty queue."),
        .needsFonts = true,
        .run = RunQr,
    };
}

}  // namespace zimu::cli
