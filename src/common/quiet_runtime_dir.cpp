/*
 * Installs a message handler once. It drops only Qt's warning about an unset XDG_RUNTIME_DIR and
 * passes every other message to the handler that was installed before it, when there is one.
 */
#include "common/quiet_runtime_dir.h"

#include <QString>
#include <QtGlobal>

namespace zimu {

namespace {

QtMessageHandler previousHandler = nullptr;

void DropRuntimeDirWarning(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

}  // namespace

void QuietRuntimeDirWarning() {
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(DropRuntimeDirWarning);
    }
}

}  // namespace zimu
