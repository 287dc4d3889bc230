#include "sim/json_files.h"

#include <QJsonDocument>
#include <QSaveFile>

namespace zimu::sim {

std::optional<QString> EventLog::open(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        return QStringLiteral("cannot write the log %1: %2").arg(path, file_.errorString());
    }
    return std::nullopt;
}

void EventLog::write(const QJsonObject& entry) {
    if (!file_.isOpen()) {
        return;
    }
    QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
    line.append('\n');
    file_.write(line);
}

std::optional<QString> StateFile::write(const QJsonObject& state) const {
    if (path_.isEmpty()) {
        return std::nullopt;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot write the state %1: %2").arg(path_, file.errorString());
    }
    file.write(QJsonDocument(state).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        return QStringLiteral("cannot write the state %1: %2").arg(path_, file.errorString());
    }
    return std::nullopt;
}

}  // namespace zimu::sim
