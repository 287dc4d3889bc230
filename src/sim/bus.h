#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "sim/command_table.h"
#include "sim/frame_parser.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

// What one device made of one unit from the line.
struct DeviceResult {
    int id = 0;
    int address = 0;  // at the moment the unit arrived
    bool accepted = false;
    QString note;      // the reason it was ignored, or what it did
    QByteArray reply;  // what goes on the line (faults applied); empty: no answer
    QString withheld;  // why an answer was not sent, if one was due
    int delayMs = 0;
};

// Something a device took off the screen because its display time ran out, or a
// step of the logo's rhythm ("logo hidden", "logo shown").
struct DisplayEnd {
    int id = 0;
    int address = 0;
    QString what;  // "scrolling caption", "static caption", "logo", "logo hidden", "logo shown"
};

struct BusReport {
    ParsedUnit unit;
    QList<DeviceResult> devices;

    bool acceptedByAny() const;
    int answerCount() const;
};

// The devices on one line. Each device decides for itself, as on a real bus,
// whether it heard a unit (line speed), whether it was meant (address, queue),
// and what it does and answers.
class Bus {
  public:
    Bus(const CommandTable& table, QList<VirtualDevice> devices);

    BusReport deliver(const ParsedUnit& unit);
    // Moves every device's clock on to nowMs (ms since start); returns what ran out.
    QList<DisplayEnd> advanceClock(qint64 nowMs);
    std::optional<qint64> nextDeadline() const;

    const QList<VirtualDevice>& devices() const { return devices_; }
    const CommandTable& table() const { return table_; }

  private:
    BusReport deliverFrame(const ParsedUnit& unit);
    BusReport deliverBlock(const ParsedUnit& unit);
    BusReport deliverIncomplete(const ParsedUnit& unit);
    // Empty when the device heard the unit, else why not.
    QString speedProblem(const VirtualDevice& device, const ParsedUnit& unit) const;
    // Faults on the answer; counts what goes on the line.
    void applyReplyFaults(VirtualDevice& device, DeviceResult& result) const;

    const CommandTable& table_;
    QList<VirtualDevice> devices_;
    QSet<int> transferDevices_;  // ids that took the frame whose blocks are arriving
};

// Why a device does not take this frame, or empty when it is meant for it: its own
// address, a broadcast (255 with no queue), or 255 with a queue that lists it.
QString AddressingProblem(const Frame& frame, int deviceAddress);

}  // namespace zimu::sim
