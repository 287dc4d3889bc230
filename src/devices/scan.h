#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

#include "operations/operation_result.h"

namespace zimu {

class LastResolvedAddress;
class Operator;
class SerialLink;

struct ScanTally {
    int selected = 0;
    int connected = 0;
    int unconnected = 0;
    QString connectedList;    // "[2]、"
    QString unconnectedList;  // "[1]、[3]、"
    QList<int> answered;      // the connected addresses, in queue order
};

// The report as the report viewer shows it, check hints included.
QString ScanReport(const ScanTally& tally);

// How the scan ended: done when every device answered, no answer when some did
// not, refused for an empty or too long queue, port failed when it could not open.
struct ScanResult {
    OperationResult status;
    ScanTally tally;
    QString report;

    // Something was sent and the report was shown.
    bool ran() const {
        return status.outcome == Outcome::Done || status.outcome == Outcome::NoAnswer;
    }
};

// "扫描连接的设备": asks every device of the queue (the book's checked rows, in
// row order) to answer with its address (301 ms each, 51 ms between them) and
// shows the report through Operator::showReport. The scan always uses the queue,
// whatever the target choice is; the choice is neither changed nor stored. Its
// resolution of the queue is noted in lastResolved when given, as a send's is.
ScanResult ScanDevices(SerialLink& link, Operator& op, const QByteArray& queue,
                       LastResolvedAddress* lastResolved = nullptr);

}  // namespace zimu
