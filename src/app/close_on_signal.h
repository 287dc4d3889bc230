#pragma once

class QWidget;

namespace zimu::app {

// SIGINT and SIGTERM close window normally (its close handler runs, so the
// settings are saved) instead of killing the program. Call once, after the
// QApplication exists. False when the signal pipe could not be set up.
bool CloseOnTerminationSignals(QWidget* window);

}  // namespace zimu::app
