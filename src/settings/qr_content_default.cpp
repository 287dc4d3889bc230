#include "settings/qr_content_default.h"

#include <QDir>

#include "settings/settings_files.h"

namespace zimu {

namespace {

const QString kFileName = QStringLiteral("EWM_NR.TXT");

std::optional<QString> firstLine(const QString& path) {
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines || lines->isEmpty()) {
        return std::nullopt;
    }
    return lines->first().trimmed();
}

}  // namespace

QString defaultQrContent(const ProgramFolder& folder) {
    if (const auto own = firstLine(folder.savefile(kFileName))) {
        return *own;
    }
    for (const QString& dataFolder : installedDataFolders()) {
        if (const auto shipped = firstLine(findNoCase(dataFolder, kFileName))) {
            return *shipped;
        }
    }
    return QString();
}

}  // namespace zimu
