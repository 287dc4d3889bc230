/*
 * Registers the logo command, which reads the shared logo options, picks the send mode and hands
 * the picture file to RunLogoDownload, the routine the qr command also uses. Here the option
 * reader and the option list both get false, where qr passes true.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/logo_command.h"
#include "cli/session.h"
#include "protocol/logo_frames.h"

namespace zimu::cli {

namespace {

int RunLogo(Session& session, const CommandArgs& args) {
    // The false flag selects the logo form of the shared option reader. Any error text rejects the
    // options before the line is used.
    const LogoOptions options = ReadLogoOptions(args, false);
    if (!options.error.isEmpty()) {
        return BadUsage(LogoCommand(), options.error);
    }
    LogoDownload download;
    download.button = LogoButton::Logo;
    // The panel is shown in send mode 6; --mode 4 or 5 marks the logo as a static picture.
    download.sendMode = session.options().sendMode.value_or(kSendModeQrLogo);
    // The first positional is the FILE argument declared below; qr passes an empty string in this
    // place instead.
    return RunLogoDownload(session, download, options, args.positionals.first());
}

}  // namespace

// Table entry for logo: run points at RunLogo, and the option list comes from LogoCommandOptions
// with the same false flag as the reader above.
Command LogoCommand() {
    return {
        .name = QStringLiteral("logo"),
        .summary = QStringLiteral("download a station logo picture (\"台标图片下载\")"),
        .arguments = OneArgument(QStringLiteral("FILE")),
        .options = LogoCommandOptions(false),
        .description = QStringLiteral(
            "Fits the picture (BMP, GIF, JPEG, ICO, PNG) to \"图片高度\", packs it with the\n"
            "gray threshold and downloads it to the targets (--target, default the stored\n"
            "choice) with command 0x89 and the look background + 32 x brightness, shown\n"
            "every N seconds for M seconds (--every, --show). Then \"操作完成\" (2 s), the\n"
            "delivery check of each single or queued target and the restart of the targets.\n"
            "Send mode: --mode (default 6, \"二维码或台标\")."),
        .notes = QStringLiteral(
            "Exit status: 0 sent (and delivered, when checked), 1 a line failure or\n"
            "failed deliveries, 2 bad options, a field that cannot be sent, an unreadable\n"
            "file, a picture beyond the limits, or an empty queue."),
        .run = RunLogo,
    };
}

}  // namespace zimu::cli
