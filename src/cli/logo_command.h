#pragma once

#include <QString>

#include "cli/command.h"
#include "graphics/logo_download.h"

namespace zimu::cli {

class Session;

// The QR/logo panel's options shared by `qr` and `logo`, with the window's defaults;
// each given value passes the check the window runs when its field is typed.
struct LogoOptions {
    QrLogoPanelTexts texts;
    QString fontFamily;   // --font (qr): the first family of the font list by default
    QString previewPath;  // --preview
    QString screenPath;   // --screen
    QString error;
};
LogoOptions ReadLogoOptions(const CommandArgs& args, bool qrCode);
// The options of `qr` (qrCode) or `logo`, with their help.
std::vector<CommandOption> LogoCommandOptions(bool qrCode);

// Reads the fields as at the moment of sending, then writes the preview or runs
// DownloadLogo on the session's targets; pictureFile is the logo's file (empty for
// a QR code). Returns the exit status.
int RunLogoDownload(Session& session, LogoDownload download, const LogoOptions& options,
                    const QString& pictureFile);

}  // namespace zimu::cli
