#pragma once

#include <QFile>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace zimu::sim {

// The --log file: one compact JSON object per line, flushed at once so that a
// reader sees every line as soon as the frame is handled.
class EventLog {
  public:
    std::optional<QString> open(const QString& path);  // empty path: no log
    void write(const QJsonObject& entry);

  private:
    QFile file_;
};

// The --state file, replaced whole (temporary file, then rename) on every write.
class StateFile {
  public:
    explicit StateFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> write(const QJsonObject& state) const;

  private:
    QString path_;
};

}  // namespace zimu::sim
