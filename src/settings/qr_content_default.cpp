#include "settings/qr_content_default.h"

#include <QDir>

#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

std::optional<QString> firstLine(const QString& path) {
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines || lines->isEmpty()) {
        return std::nullopt;
    }
    return lines->first().trimmed();
}

}  // namespace

QString defaultQrContent(const ProgramFolder& folder) {
    if (const auto own = firstLine(folder.savefile(files::kQrContentFile))) {
        return *own;
    }
    for (const QString& dataFolder : installedDataFolders()) {
        if (const auto shipped = firstLine(findNoCase(dataFolder, files::kQrContentFile))) {
            return *shipped;
        }
    }
    return QString();
}

}  // namespace zimu
