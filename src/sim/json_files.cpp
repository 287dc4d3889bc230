/*
 * Writes the two JSON outputs: an event log opened once and appended to, and a state file
 * rewritten whole on each call. Both do nothing when given an empty path.
 */
#include "sim/json_files.h"

#include <QJsonDocument>

#include <unistd.h>

#include <variant>

#include "settings/file_replacement.h"

namespace zimu::sim {

std::optional<QString> EventLog::open(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // A new regular file, never written through a link.
    const std::variant<int, QString> created = CreateFileForWriting(path);
    if (const QString* problem = std::get_if<QString>(&created)) {
        return QStringLiteral("cannot write the log: ") + *problem;
    }
    const int fd = std::get<int>(created);
    // Unbuffered makes each write go straight to the file, which lets a reader follow the log line
    // by line. The descriptor is closed here when QFile will not take it.
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("cannot write the log %1: %2").arg(path, file_.errorString());
    }
    return std::nullopt;
}

void EventLog::write(const QJsonObject& entry) {
    if (!file_.isOpen()) {
        return;
    }
    // Compact output keeps each entry on one line, so the newline separates entries.
    QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
    line.append('\n');
    file_.write(line);
}

std::optional<QString> StateFile::write(const QJsonObject& state) const {
    if (path_.isEmpty()) {
        return std::nullopt;
    }
    if (const auto problem =
            ReplaceFile(path_, QJsonDocument(state).toJson(QJsonDocument::Indented))) {
        return QStringLiteral("cannot write the state: ") + *problem;
    }
    return std::nullopt;
}

}  // namespace zimu::sim
