/*
 * Reads what zimu-sim wrote to its state and log files through SimProcess; nothing is cached, so
 * every call sees the simulator's latest writes. The state is parsed as one JSON document, and
 * devices are picked from its "devices" array by "id". The log is parsed line by line and filtered
 * by event and command. The waiting helpers feed these readers into WaitForSim, which pauses
 * through SimWaitPause until a check holds or the time runs out.
 */
#include "sim_files.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <poll.h>

#include "sim_process.h"

namespace zimu::test {

namespace {

QJsonObject WithId(const QJsonArray& objects, int id) {
    for (const QJsonValue& object : objects) {
        // The first object with a matching id wins. An object without a numeric "id" reads as 0
        // here. No match gives an empty object.
        if (object.toObject().value(QStringLiteral("id")).toInt() == id) {
            return object.toObject();
        }
    }
    return {};
}

}  // namespace

QJsonObject SimState(const SimProcess& sim) {
    // A missing or unparseable state file yields an empty object, because a null document's
    // object() is empty.
    return QJsonDocument::fromJson(sim.state().toUtf8()).object();
}

QJsonArray SimDevices(const SimProcess& sim) {
    return SimState(sim).value(QStringLiteral("devices")).toArray();
}

QJsonObject SimDevice(const SimProcess& sim, int id) {
    return WithId(SimDevices(sim), id);
}

QList<QJsonObject> SimLog(const SimProcess& sim, const QString& event, int command) {
    // Builds the two-digit uppercase hex text compared with an entry's "command": 0x88 becomes
    // "0x88", and 5 becomes "0x05".
    const QString code =
        QStringLiteral("0x") + QStringLiteral("%1").arg(command, 2, 16, QLatin1Char('0')).toUpper();
    QList<QJsonObject> entries;
    for (const QString& line : sim.logLines()) {
        // A line that is not valid JSON becomes an empty object; it is kept only when neither
        // filter is set.
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        // An empty event string or a command of -1 turns that filter off.
        if (!event.isEmpty() && entry.value(QStringLiteral("event")).toString() != event) {
            continue;
        }
        if (command >= 0 && entry.value(QStringLiteral("command")).toString() != code) {
            continue;
        }
        entries.append(entry);
    }
    return entries;
}

QStringList SimFrameBytes(const SimProcess& sim) {
    QStringList frames;
    for (const QJsonObject& entry : SimLog(sim, QStringLiteral("frame"))) {
        frames << entry.value(QStringLiteral("bytes")).toString();
    }
    return frames;
}

QJsonObject DeviceEntry(const QJsonObject& frameEntry, int id) {
    return WithId(frameEntry.value(QStringLiteral("devices")).toArray(), id);
}

void SimWaitPause() {
    // A window test's work goes on in its event loop while it waits for the sim.
    QElapsedTimer timer;
    timer.start();
    // The do-while runs at least once: events for up to 5 ms, then a 2 ms sleep, repeated until 10
    // ms have passed.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ::poll(nullptr, 0, 2);
    } while (timer.elapsed() < 10);
}

bool WaitForSimState(const SimProcess& sim, const std::function<bool(const QJsonObject&)>& check,
                     int timeoutMs) {
    // The check is applied again to the value returned, so the result is true only if the last
    // state read satisfies it.
    return check(WaitForSim([&] { return SimState(sim); }, check, timeoutMs));
}

QJsonObject WaitForSimDevice(const SimProcess& sim, int id,
                             const std::function<bool(const QJsonObject&)>& check, int timeoutMs) {
    return WaitForSim([&] { return SimDevice(sim, id); }, check, timeoutMs);
}

QJsonArray WaitForSimDevices(const SimProcess& sim,
                             const std::function<bool(const QJsonArray&)>& check, int timeoutMs) {
    return WaitForSim([&] { return SimDevices(sim); }, check, timeoutMs);
}

QJsonObject WaitForSimLogEntry(const SimProcess& sim,
                               const std::function<bool(const QJsonObject&)>& check,
                               int timeoutMs) {
    const auto firstMatch = [&] {
        // Each round rescans the whole log from the start, so an entry logged at any time counts.
        for (const QJsonObject& entry : SimLog(sim)) {
            if (check(entry)) {
                return entry;
            }
        }
        return QJsonObject();
    };
    // An empty object stands for "no match yet", so waiting goes on until some entry satisfies
    // check.
    return WaitForSim(
        firstMatch, [](const QJsonObject& entry) { return !entry.isEmpty(); }, timeoutMs);
}

QList<QJsonObject> WaitForSimFrames(const SimProcess& sim, int count, int timeoutMs) {
    // At least count frames, not exactly count: extra frames logged meanwhile are returned too.
    return WaitForSim([&] { return SimLog(sim, QStringLiteral("frame")); },
                      [count](const QList<QJsonObject>& frames) { return frames.size() >= count; },
                      timeoutMs);
}

}  // namespace zimu::test
