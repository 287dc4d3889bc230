/*
 * Picks the QR content offered at start-up: the trimmed first line of the savefile copy, else of
 * the first installed data folder that yields a line, else an empty string.
 */
#include "settings/qr_content_default.h"

#include <QDir>

#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

std::optional<QString> FirstLine(const QString& path) {
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines || lines->isEmpty()) {
        return std::nullopt;
    }
    // Trimming comes after the choice, so a blank first line still ends the search, with an empty
    // result.
    return lines->first().trimmed();
}

}  // namespace

QString DefaultQrContent(const ProgramFolder& folder) {
    if (const auto own = FirstLine(folder.savefile(files::kQrContentFile))) {
        return *own;
    }
    for (const QString& dataFolder : InstalledDataFolders()) {
        if (const auto shipped = FirstLine(FindNoCase(dataFolder, files::kQrContentFile))) {
            return *shipped;
        }
    }
    return QString();
}

}  // namespace zimu
