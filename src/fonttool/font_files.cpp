/*
 * Places the tool's files under the program folder, reads the library and writes tool files. The
 * library is read whole under a size cap and wrapped in a FontLibrary. A tool file is written only
 * after its folder is made.
 */
#include "fonttool/font_files.h"

#include <QDir>
#include <QFileInfo>

#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

// A 1 MiB cap, far above the 17,808 bytes of a 323-glyph library.
constexpr qint64 kMaxLibraryFileBytes = 1 << 20;
const QString kMakerFolder = QStringLiteral("E/产品文件/Rz91XX全部/RZ9100K_RG");

}  // namespace

FontToolPaths FontToolPathsIn(const ProgramFolder& folder) {
    FontToolPaths paths;
    paths.library = folder.path(kMakerFolder + QStringLiteral("/zk16_9100.bin"));
    paths.header = folder.path(kMakerFolder + QStringLiteral("/zk16_9100.H"));
    paths.codeMap = folder.path(QStringLiteral("字库代码图.jpg"));
    paths.pictureFolder = folder.path(QStringLiteral("mypic"));
    return paths;
}

QString PictureArrayPath(const FontToolPaths& paths, int k) {
    return FindNoCase(paths.pictureFolder, QStringLiteral("pic%1.H").arg(k));
}

LoadedLibrary ReadLibraryFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {std::nullopt, QStringLiteral("字库文件不存在：") + path};
    }
    // The size is checked before reading, so an oversized regular file gets its own message rather
    // than "unreadable".
    if (info.isFile() && info.size() > kMaxLibraryFileBytes) {
        return {std::nullopt, QStringLiteral("字库文件太大：") + path};
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxLibraryFileBytes);
    if (!bytes) {
        return {std::nullopt, QStringLiteral("无法读取字库文件：") + path};
    }
    // Emptiness is checked after the read, so a zero-length file is reported as empty, not as
    // unreadable.
    if (bytes->isEmpty()) {
        return {std::nullopt, QStringLiteral("字库文件是空的：") + path};
    }
    return {FontLibrary(*bytes), QString()};
}

OperationResult WriteToolFile(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also returns true when the folder already exists, so only a folder that cannot be
    // made is refused.
    if (!QDir().mkpath(folder)) {
        return OperationResult::refused(QStringLiteral("无法创建文件夹：") + folder);
    }
    if (!WriteFileAtomically(path, bytes)) {
        return OperationResult::refused(QStringLiteral("无法写入文件：") + path);
    }
    return OperationResult::ok();
}

}  // namespace zimu
