#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <functional>

#include "sim_process.h"

namespace zimu::test {

// The --state document, and one device of it by its bus position.
QJsonObject simState(const SimProcess& sim);
QJsonObject simDevice(const SimProcess& sim, int id);

// The --log entries, optionally only those of one event kind ("frame", "junk" ...).
QList<QJsonObject> simLog(const SimProcess& sim, const QString& event = {});

// Polls the state until check holds or timeoutMs passes; returns whether it held.
bool waitForState(const SimProcess& sim, const std::function<bool(const QJsonObject&)>& check,
                  int timeoutMs = 2000);
// Polls the log until an entry satisfies check; returns that entry (empty on time-out).
QJsonObject waitForLogEntry(const SimProcess& sim,
                            const std::function<bool(const QJsonObject&)>& check,
                            int timeoutMs = 2000);

// The log entry of a device inside a frame entry, by its bus position.
QJsonObject deviceEntry(const QJsonObject& frameEntry, int id);

}  // namespace zimu::test
