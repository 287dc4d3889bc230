#include "cli/caption_command.h"
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/logo_command.h"
#include "cli/session.h"
#include "protocol/logo_frames.h"
#include "settings/qr_content_default.h"

namespace zimu::cli {

namespace {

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
    download.sendMode = kSendModeQrLogo;
    if (args.positionals.isEmpty() && !args.has(kFileOption)) {
        download.qrText = DefaultQrContent(session.folder());
    } else {
        const CaptionText text = ReadCaptionText(args);
        if (!text.error.isEmpty()) {
            return BadUsage(QrCommand(), text.error);
        }
        download.qrText = text.text;
    }
    return RunLogoDownload(session, download, options, QString());
}

}  // namespace

Command QrCommand() {
    return {
        .name = QStringLiteral("qr"),
        .summary = QStringLiteral("make a QR code and download it (\"生成二维码并下载\")"),
        .arguments =
            ArgumentForms(QStringLiteral("[TEXT|--file PATH]"), 0, CommandArguments::kAnyNumber),
        .options = LogoCommandOptions(true),
        .description = QStringLiteral(
            "Makes the QR code of TEXT (the UTF-8 bytes; from the file of --file, UTF-8 or GBK;\n"
            "without either the stored QR content) in a square of \"图片高度\" dots, saves it as\n"
            "EWM.bmp in the program folder, puts the title above it and downloads it to the\n"
            "targets (--target, default the stored choice) with command 0x89, black on white,\n"
            "shown every N seconds for M seconds. Then \"操作完成\" (2 s), the delivery check\n"
            "of each single or queued target and the restart of the targets.\n"
            "Send mode 6 (\"二维码或台标\") only."),
        .notes = QStringLiteral(
            "Exit status: 0 sent (and delivered, when checked), 1 a line failure or failed\n"
            "deliveries, 2 bad options, a field that cannot be sent, a text too long for the\n"
            "height, a picture beyond the limits, or an empty queue."),
        .needsFonts = true,
        .run = RunQr,
    };
}

}  // namespace zimu::cli
