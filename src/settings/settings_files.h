#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "settings/program_folder.h"

namespace zimu {

// Writes contents to path atomically (ReplaceFile): a temporary file in the same
// folder, flushed, then renamed over the target. A case-twin of the name that already
// exists is the file replaced. A symbolic link there is replaced by the new file, never
// written through; a folder, FIFO or device there is refused. False (and the old file
// intact) on any failure; callers name path in their message.
[[nodiscard]] bool WriteFileAtomically(const QString& path, const QByteArray& contents);

// The entry that WriteFileAtomically(path, ...) replaces: the case twin, links not followed.
QString ReplacedFilePath(const QString& path);

// Lines in GBK joined by CR LF, no line end after the last one.
[[nodiscard]] bool WriteTextLines(const QString& path, const QStringList& lines);
[[nodiscard]] bool WriteText(const QString& path, const QString& text);

// Largest settings or help file read; a bigger one is unusable.
constexpr qint64 kMaxSettingsFileBytes = 1 << 20;

// The bytes of a regular file of at most maxBytes. Nothing when the file is
// missing, unreadable, larger, or not a regular file (a FIFO or a device is never
// opened for reading, so it can neither hang the program nor fill its memory).
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);

// Text split at CR LF, LF or CR; a line end after the last line starts no other line.
QStringList SplitFileLines(const QString& text);

// The file's lines decoded from GBK, split at CR LF, LF or CR. Nothing when
// the file is missing or unusable (see readRegularFile).
std::optional<QStringList> ReadTextLines(const QString& path,
                                         qint64 maxBytes = kMaxSettingsFileBytes);

// First line of a settings file as an integer in [min, max]; nothing when the
// file is missing, empty, not a number or out of range.
std::optional<int> ReadIntSetting(const QString& path, int min, int max);

// "savefiles/" + fileName holds exactly value (no line end); an empty value writes
// nothing. False when the file could not be saved.
[[nodiscard]] bool SaveTextFile(const ProgramFolder& folder, const QString& fileName,
                                const QString& value);
// The same for "savefiles/" + name + ".TXT".
[[nodiscard]] bool SaveTextSetting(const ProgramFolder& folder, const QString& name,
                                   const QString& value);

// The lines of "savefiles/" + fileName joined with CR LF; a missing file gives "".
QString LoadTextFile(const ProgramFolder& folder, const QString& fileName);
// The same for "savefiles/" + name + ".TXT".
QString LoadTextSetting(const ProgramFolder& folder, const QString& name);

// The lines of any file joined with CR LF; a missing file gives "帮助文件未找到".
QString ReadTextFile(const QString& fullPath);

}  // namespace zimu
