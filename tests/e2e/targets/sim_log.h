#pragma once

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include "link/serial_link.h"
#include "sim_process.h"

namespace zimu::test {

// The simulator's log entries for frames, in arrival order.
inline QList<QJsonObject> simFrames(const SimProcess& sim) {
    QList<QJsonObject> frames;
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        if (entry.value(QStringLiteral("event")).toString() == QStringLiteral("frame")) {
            frames << entry;
        }
    }
    return frames;
}

// The log is written as each frame is handled; give the last one a moment.
inline QList<QJsonObject> waitForSimFrames(const SimProcess& sim, int count, int timeoutMs = 2000) {
    QElapsedTimer timer;
    timer.start();
    QList<QJsonObject> frames = simFrames(sim);
    while (frames.size() < count && timer.elapsed() < timeoutMs) {
        pauseMs(20);
        frames = simFrames(sim);
    }
    return frames;
}

inline QString frameBytes(const QJsonObject& frame) {
    return frame.value(QStringLiteral("bytes")).toString();
}

inline QJsonArray simDevices(const SimProcess& sim) {
    return QJsonDocument::fromJson(sim.state().toUtf8())
        .object()
        .value(QStringLiteral("devices"))
        .toArray();
}

// The devices of the state file once check holds (or as they are after timeoutMs).
template <typename Check>
QJsonArray waitForSimDevices(const SimProcess& sim, Check check, int timeoutMs = 2000) {
    QElapsedTimer timer;
    timer.start();
    QJsonArray devices = simDevices(sim);
    while (!check(devices) && timer.elapsed() < timeoutMs) {
        pauseMs(20);
        devices = simDevices(sim);
    }
    return devices;
}

inline int restartsOf(const QJsonArray& devices, int id) {
    return devices[id].toObject().value(QStringLiteral("restarts")).toInt();
}

}  // namespace zimu::test
