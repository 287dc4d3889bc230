#pragma once

#include <QCoreApplication>

#include <memory>

namespace zimu::cli {

// The application object for one run: a QGuiApplication when the command draws
// text (fonts need one), else a plain QCoreApplication. A command-line tool shows
// no window, so the Qt platform defaults to "offscreen" when QT_QPA_PLATFORM is unset.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool needsFonts);

}  // namespace zimu::cli
