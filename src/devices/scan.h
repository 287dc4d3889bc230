#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "link/targets.h"

namespace zimu {

class AddressBook;
class Operator;
class ProgramFolder;
class SerialLink;

// 5A 5B A 16 01 02: asks device A to answer with its own address (one byte).
QByteArray scanFrame(std::uint8_t address);
inline constexpr int kScanReplyTimeoutMs = 301;
inline constexpr int kScanPauseMs = 51;

struct ScanTally {
    int selected = 0;
    int connected = 0;
    int unconnected = 0;
    QString connectedList;    // "[2]、"
    QString unconnectedList;  // "[1]、[3]、"
};

// The report as the report viewer shows it, check hints included.
QString scanReport(const ScanTally& tally);

struct ScanResult {
    bool ran = false;  // false: nothing was sent (empty queue or the port failed; shown)
    ScanTally tally;
    QString report;
};

// "扫描连接的设备": asks every checked device of the book, in row order, to
// answer with its address (301 ms each, 51 ms between them) and shows the report
// through Operator::showReport. The scan always uses the queue: the choice is
// switched to it and afterwards back to what it was, each time through the option
// handler, so targets and "Gb_Dl_Dz.TXT" end as they began.
ScanResult ScanDevices(SerialLink& link, Operator& op, TargetSet& targets, const AddressBook& book);

}  // namespace zimu
