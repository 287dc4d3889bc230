#pragma once

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <type_traits>

namespace zimu::test {

class SimProcess;

// What zimu-sim wrote: its --state document and its --log entries, as JSON.

QJsonObject SimState(const SimProcess& sim);
// The devices of the state, in bus order.
QJsonArray SimDevices(const SimProcess& sim);
// One device of the state by its "id" (its bus position); empty when there is none.
QJsonObject SimDevice(const SimProcess& sim, int id);

// The log entries, in order; only those of one event ("frame", "junk", "data" ...)
// when event is given, and only those of one command (0x88) when command is not -1.
QList<QJsonObject> SimLog(const SimProcess& sim, const QString& event = {}, int command = -1);
// The "bytes" of every logged frame, in order.
QStringList SimFrameBytes(const SimProcess& sim);
// The entry of one device (by "id") inside a logged frame.
QJsonObject DeviceEntry(const QJsonObject& frameEntry, int id);

// A pause of 10 ms between two reads of the simulator's files; the events of the
// test's own thread are handled meanwhile.
void SimWaitPause();

// The one wait for the simulator: reads read() until done(value) holds or timeoutMs
// passes (the sim writes its log and state as it handles each frame), and returns
// the last value read, so that the test's own assertion shows what was there.
template <typename Read, typename Done>
std::invoke_result_t<Read> WaitForSim(Read read, Done done, int timeoutMs = 2000) {
    QElapsedTimer timer;
    timer.start();
    auto value = read();
    while (!done(value) && timer.elapsed() < timeoutMs) {
        SimWaitPause();
        value = read();
    }
    return value;
}

// The usual waits, on WaitForSim.
// Whether the state came to satisfy check.
bool WaitForSimState(const SimProcess& sim, const std::function<bool(const QJsonObject&)>& check,
                     int timeoutMs = 2000);
// The device by "id" once check holds for it (or as it is after timeoutMs).
QJsonObject WaitForSimDevice(const SimProcess& sim, int id,
                             const std::function<bool(const QJsonObject&)>& check,
                             int timeoutMs = 2000);
// The devices of the state once check holds for them (or as they are after timeoutMs).
QJsonArray WaitForSimDevices(const SimProcess& sim,
                             const std::function<bool(const QJsonArray&)>& check,
                             int timeoutMs = 2000);
// The first log entry that satisfies check; empty when none comes within timeoutMs.
QJsonObject WaitForSimLogEntry(const SimProcess& sim,
                               const std::function<bool(const QJsonObject&)>& check,
                               int timeoutMs = 2000);
// The logged frame entries once there are at least count (or as they are after timeoutMs).
QList<QJsonObject> WaitForSimFrames(const SimProcess& sim, int count, int timeoutMs = 2000);

}  // namespace zimu::test
