#include "cli/application.h"

#include <QGuiApplication>

namespace zimu::cli {

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool needsFonts) {
    if (!needsFonts) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Text is drawn into an off-screen bitmap; no display is needed or used.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace zimu::cli
