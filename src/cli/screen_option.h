#pragma once

#include <QString>

#include "cli/command.h"
#include "preview/screen_state.h"

namespace zimu::cli {

// --screen PNG on the commands that send a caption, picture, logo or QR code: the screen
// a device that shows nothing else would show after the send, written instead of sending.
extern const QString kScreenOptionName;
CommandOption ScreenCommandOption();
QString ScreenPathOf(const CommandArgs& args);

// Draws the screen (a scrolling caption once its head reached the left edge) and writes
// it atomically; names the file on stdout ("screen of 872 x 625 dots written to PATH"). Returns the
// exit status (2 when it cannot).
int SaveScreen(const preview::ScreenState& state, const QString& path);

}  // namespace zimu::cli
