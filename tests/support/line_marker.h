#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace zimu::test {

class PtyPair;
class SimProcess;

// "Nothing was sent" without waiting for silence: a marker frame goes onto the line
// behind everything the program wrote before, and the far end is read up to it. The
// marker asks address 254 for its address (5A 5B FE 12 00 00), which the program
// never sends and no device of the tests answers.
inline const QByteArray kLineMarker = QByteArray::fromHex("5A5BFE120000");

// The bytes the program wrote to the pseudo-terminal before the marker; a failure
// when the marker does not come through within timeoutMs.
QByteArray BytesBeforeMarker(PtyPair& pty, int timeoutMs = 2000);

// The simulator's log lines (its start line left out) for everything that reached
// it before the marker, which is sent at baud; a failure when the marker is not
// logged within timeoutMs.
QStringList SimEntriesBeforeMarker(const SimProcess& sim, int baud = 115200, int timeoutMs = 2000);

// Those entries as JSON objects.
QList<QJsonObject> BusEntriesBeforeMarker(const SimProcess& sim);

// The frames of those entries, in order, as hex.
QStringList SimFramesBeforeMarker(const SimProcess& sim);

// The first device's state as the simulator last wrote it.
QJsonObject FirstSimDevice(const SimProcess& sim);

}  // namespace zimu::test
