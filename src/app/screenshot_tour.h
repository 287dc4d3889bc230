#pragma once

#include <QString>

namespace zimu::app {

class Form1;

// Pictures for review: after start-up, the main window in every send mode (and
// the box a mode opens) and each setup dialog, one PNG each in folder (main.png,
// mode-0.png ... mode-6.png, mode-6-box.png, dialog-write-address.png,
// dialog-factory-options.png, dialog-help.png); then the window closes and the
// program exits with 1 when a file could not be written.
void TakeScreenshots(Form1& window, const QString& folder);

}  // namespace zimu::app
