#pragma once

#include <QString>

#include <optional>

#include "settings/program_folder.h"

namespace zimu {

// The folder a file choice last came from, kept in "savefiles/" + fileName as one
// line of GBK text, so that the next choice starts there, in this run or the next.

// The kept folder when it is a folder now; nothing when none was kept, the file is
// unusable or the folder is gone.
std::optional<QString> RememberedFolder(const ProgramFolder& folder, const QString& fileName);

// Keeps the folder that chosenFile lies in. A folder GBK cannot spell is not kept
// (it would read back as another path) and neither is one that does not exist; true
// when there was nothing to keep or it was saved.
[[nodiscard]] bool RememberFolderOf(const ProgramFolder& folder, const QString& fileName,
                                    const QString& chosenFile);

}  // namespace zimu
