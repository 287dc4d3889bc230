/*
 * Collects the paths a save failed to write and builds the operator's error message and title from
 * them.
 */
#include "settings/save_result.h"

#include <QDir>

namespace zimu {

void SaveResult::note(bool written, const QString& path) {
    if (!written) {
        unsavedFiles << path;
    }
}

QString UnsavedFilesMessage(const QStringList& paths) {
    QStringList shown;
    for (const QString& path : paths) {
        shown << QDir::toNativeSeparators(path);
    }
    // One path follows the colon directly; several start on the next line, one per line.
    const QString separator = shown.size() > 1 ? QStringLiteral("\r\n") : QString();
    return QStringLiteral("无法保存文件：") + separator + shown.join(QStringLiteral("\r\n"));
}

QString UnsavedFilesTitle() {
    return QStringLiteral("错误");
}

}  // namespace zimu
