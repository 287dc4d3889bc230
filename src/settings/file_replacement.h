#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace zimu {

// Replaces the file at path whole: a temporary file beside it is written, flushed and
// renamed over it, so a reader sees the old bytes or the new ones, never a mixture.
// Nothing is ever written through a symbolic link: a link at path is itself replaced
// by the new regular file and its target stays untouched. A folder, FIFO, device or
// socket at path is refused and left as it is. A regular file keeps its permissions;
// one that already holds exactly these bytes is not touched. On any failure the old
// file stays intact. The reason (naming path) when it was not replaced; nothing when it was.
[[nodiscard]] std::optional<QString> ReplaceFile(const QString& path, const QByteArray& contents);

// A file written as a stream (a log): path becomes a new, empty regular file opened for
// writing, under the same rules as ReplaceFile (a link is replaced, never followed; a
// folder, FIFO, device or socket is refused). The open descriptor, or the reason.
std::variant<int, QString> CreateFileForWriting(const QString& path);

// What stands at path when it is something no file may replace ("a folder", "a FIFO",
// "a device", "a socket"); nothing for a regular file, a symbolic link or no entry.
std::optional<QString> UnreplaceableKind(const QString& path);

}  // namespace zimu
