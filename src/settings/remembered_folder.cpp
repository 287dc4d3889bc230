/*
 * Keeps the folder of the operator's last file choice as the first GBK line of a savefile, and
 * reads it back only while it names an existing folder. Saving creates the savefiles folder first.
 */
#include "settings/remembered_folder.h"

#include <QFileInfo>

#include "common/gbk.h"
#include "settings/settings_files.h"

namespace zimu {

std::optional<QString> RememberedFolder(const ProgramFolder& folder, const QString& fileName) {
    const std::optional<QStringList> lines = ReadTextLines(folder.savefile(fileName));
    if (!lines || lines->isEmpty() || lines->first().isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo kept(lines->first());
    // A relative path would depend on the working folder, so only an absolute path that is a
    // folder now is returned.
    if (!kept.isAbsolute() || !kept.isDir()) {
        return std::nullopt;
    }
    return kept.absoluteFilePath();
}

bool RememberFolderOf(const ProgramFolder& folder, const QString& fileName,
                      const QString& chosenFile) {
    const QFileInfo chosen(chosenFile);
    const QString dir = chosen.absolutePath();
    if (chosenFile.isEmpty() || !QFileInfo(dir).isDir() || !IsGbkEncodable(dir)) {
        return true;
    }
    // A folder that cannot be made fails the write below, which is what is returned.
    static_cast<void>(folder.ensureSavefiles());
    return WriteTextLines(folder.savefile(fileName), {dir});
}

}  // namespace zimu
