/*
 * Reads zimu-sim's --state document and --log lines as JSON for the tests, and polls them until a
 * condition holds. simState parses the whole state text on each call, so every lookup and every
 * waitForState round sees a fresh snapshot; simLog likewise parses every log line again on each
 * call. Text that is not a JSON object yields an empty object, which checks and id lookups then
 * fail to match.
 */
#include "sim_json.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

namespace zimu::test {

QJsonObject simState(const SimProcess& sim) {
    return QJsonDocument::fromJson(sim.state().toUtf8()).object();
}

QJsonObject simDevice(const SimProcess& sim, int id) {
    // A device whose id field is missing reads as 0, so a lookup of id 0 can match such an entry.
    for (const QJsonValue& device : simState(sim).value(QStringLiteral("devices")).toArray()) {
        if (device.toObject().value(QStringLiteral("id")).toInt() == id) {
            return device.toObject();
        }
    }
    return {};
}

QList<QJsonObject> simLog(const SimProcess& sim, const QString& event) {
    QList<QJsonObject> entries;
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        // An empty event keeps every entry, including empty objects from lines that did not parse.
        if (event.isEmpty() || entry.value(QStringLiteral("event")).toString() == event) {
            entries.append(entry);
        }
    }
    return entries;
}

bool waitForState(const SimProcess& sim, const std::function<bool(const QJsonObject&)>& check,
                  int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // A do-while, so check runs at least once even when timeoutMs is 0 or less.
    do {
        if (check(simState(sim))) {
            return true;
        }
        QThread::msleep(10);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

QJsonObject waitForLogEntry(const SimProcess& sim,
                            const std::function<bool(const QJsonObject&)>& check, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    do {
        // Scans the whole log from its start each round, so it returns the first matching entry,
        // even one written before the call.
        for (const QJsonObject& entry : simLog(sim)) {
            if (check(entry)) {
                return entry;
            }
        }
        QThread::msleep(10);
    } while (timer.elapsed() < timeoutMs);
    return {};
}

// Works on an entry already in hand; it reads no file.
QJsonObject deviceEntry(const QJsonObject& frameEntry, int id) {
    for (const QJsonValue& device : frameEntry.value(QStringLiteral("devices")).toArray()) {
        if (device.toObject().value(QStringLiteral("id")).toInt() == id) {
            return device.toObject();
        }
    }
    return {};
}

}  // namespace zimu::test
