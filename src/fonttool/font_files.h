#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "fonttool/font_library.h"
#include "operations/operation_result.h"

namespace zimu {

class ProgramFolder;

// Where the tool's files go. The device maker's fixed folder on drive E: is kept
// as the same tree under the program folder, so an operator finds the same names:
//   E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.bin and .H
struct FontToolPaths {
    QString library;        // the .bin image
    QString header;         // the .H text
    QString codeMap;        // "字库代码图.jpg" in the program folder
    QString pictureFolder;  // "mypic" in the program folder
};
FontToolPaths FontToolPathsIn(const ProgramFolder& folder);
// "pic" + k + ".H" in the picture folder.
QString PictureArrayPath(const FontToolPaths& paths, int k);

// The library file read whole: the image, or the message naming the path (missing,
// not a regular file, unreadable, empty, or larger than 1 MiB).
struct LoadedLibrary {
    std::optional<FontLibrary> library;
    QString message;
};
LoadedLibrary ReadLibraryFile(const QString& path);

// Writes bytes to path, creating the missing folders first; the file is replaced
// atomically, so a failure leaves the old file as it was. A folder that cannot be
// made or a file that cannot be written is refused with a message naming it.
[[nodiscard]] OperationResult WriteToolFile(const QString& path, const QByteArray& bytes);

}  // namespace zimu
