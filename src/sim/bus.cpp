/*
 * Hands each unit the parser made of the line bytes to the virtual devices and reports what each
 * one did. A frame is checked per device for line speed, addressing and ignored commands before
 * its command's onFrame runs. Devices that accept it are kept in transferDevices_, and only they
 * are offered the data blocks that follow, until the next frame, a refused block or an incomplete
 * unit. Answers pass through the device's reply faults, which count the bytes put on the line.
 */
#include "sim/bus.h"

#include <QStringList>

#include <algorithm>

namespace zimu::sim {

namespace {

QString QueueText(const QList<int>& queue) {
    QStringList parts;
    for (int address : queue) {
        parts.append(QString::number(address));
    }
    return parts.join(QLatin1Char(','));
}

}  // namespace

bool BusReport::acceptedByAny() const {
    for (const DeviceResult& result : devices) {
        if (result.accepted) {
            return true;
        }
    }
    return false;
}

int BusReport::answerCount() const {
    int count = 0;
    for (const DeviceResult& result : devices) {
        if (!result.reply.isEmpty()) {
            count += 1;
        }
    }
    return count;
}

QString AddressingProblem(const Frame& frame, int deviceAddress) {
    const int address = frame.address();
    if (address == deviceAddress) {
        return {};
    }
    if (address != kAllDevices) {
        return QStringLiteral("addressed to %1").arg(address);
    }
    // A 255 frame with no queue reaches every device; with a queue, only listed addresses take it:
    // queue 3,7 takes device 7, while device 4 gets "not in the queue 3,7".
    if (frame.queueCount() == 0) {
        return {};
    }
    const QList<int> queue = frame.queue();
    if (queue.contains(deviceAddress)) {
        return {};
    }
    return QStringLiteral("not in the queue %1").arg(QueueText(queue));
}

Bus::Bus(const CommandTable& table, QList<VirtualDevice> devices)
    : table_(table), devices_(std::move(devices)) {}

BusReport Bus::deliver(const ParsedUnit& unit) {
    switch (unit.kind) {
        case ParsedUnit::Kind::Frame:
            return deliverFrame(unit);
        case ParsedUnit::Kind::DataBlock:
            return deliverBlock(unit);
        case ParsedUnit::Kind::Incomplete:
            return deliverIncomplete(unit);
        case ParsedUnit::Kind::Junk:
        case ParsedUnit::Kind::UnknownCommand:
            break;
    }
    // Junk and unknown commands reach no device, and transferDevices_ is left as it is.
    return BusReport{unit, {}};
}

QList<DisplayEnd> Bus::advanceClock(qint64 nowMs) {
    QList<DisplayEnd> ends;
    for (VirtualDevice& device : devices_) {
        for (const QString& what : device.advanceClock(nowMs)) {
            ends.append(DisplayEnd{device.id(), device.state().address, what});
        }
    }
    return ends;
}

std::optional<qint64> Bus::nextDeadline() const {
    std::optional<qint64> next;
    for (const VirtualDevice& device : devices_) {
        if (const auto deadline = device.nextDeadline()) {
            next = next ? std::min(*next, *deadline) : *deadline;
        }
    }
    return next;
}

QString Bus::speedProblem(const VirtualDevice& device, const ParsedUnit& unit) const {
    // A unit whose bytes arrived at more than one speed is heard by no device.
    if (unit.mixedBaud) {
        return QStringLiteral("line speed changed while the bytes arrived");
    }
    // A device hears only units sent at its own rate: a frame at 9600 is missed by a device at
    // 115200.
    if (unit.baud != device.state().baud) {
        return QStringLiteral("line speed %1, device listens at %2")
            .arg(unit.baud)
            .arg(device.state().baud);
    }
    return {};
}

BusReport Bus::deliverFrame(const ParsedUnit& unit) {
    BusReport report{unit, {}};
    // Every frame starts a new transfer, so blocks left from an earlier frame reach no device.
    transferDevices_.clear();
    const CommandSpec& spec = *unit.command;
    for (VirtualDevice& device : devices_) {
        DeviceResult result;
        result.id = device.id();
        result.address = device.state().address;
        // Speed is checked first, then addressing, then ignored commands; the first problem
        // becomes the note, and the device is listed but not given the frame.
        result.note = speedProblem(device, unit);
        if (result.note.isEmpty()) {
            result.note = AddressingProblem(unit.frame, device.state().address);
        }
        if (result.note.isEmpty() && device.config().faults.ignoredCommands.contains(spec.code)) {
            result.note = QStringLiteral("fault: ignores command %1").arg(ByteName(spec.code));
        }
        if (!result.note.isEmpty()) {
            report.devices.append(result);
            continue;
        }
        const Outcome outcome = spec.onFrame
                                    ? spec.onFrame(device, unit.frame)
                                    : Outcome::ignore(QStringLiteral("command not built in"));
        DeviceState& state = device.state();
        // Commands marked keepsDeliveryStatus leave the previous delivery status in place; every
        // other command overwrites it.
        if (!spec.keepsDeliveryStatus) {
            state.deliveryStatus = outcome.delivery;
        }
        result.accepted = outcome.accepted;
        result.note = outcome.note;
        if (outcome.accepted) {
            state.framesAccepted += 1;
            // Only accepted frames are counted, kept as the device's last frame, and open the
            // device to the following data blocks.
            state.lastFrame = unit.bytes;
            result.reply = outcome.reply;
            applyReplyFaults(device, result);
            transferDevices_.insert(device.id());
        }
        report.devices.append(result);
    }
    return report;
}

BusReport Bus::deliverBlock(const ParsedUnit& unit) {
    BusReport report{unit, {}};
    const CommandSpec& spec = *unit.command;
    for (VirtualDevice& device : devices_) {
        // Devices outside the transfer take no part and are not even listed in the report.
        if (!transferDevices_.contains(device.id())) {
            continue;
        }
        DeviceResult result;
        result.id = device.id();
        result.address = device.state().address;
        result.note = speedProblem(device, unit);
        if (result.note.isEmpty() && !spec.onBlock) {
            result.note = QStringLiteral("no use for a data block of %1").arg(ByteName(spec.code));
        }
        if (!result.note.isEmpty()) {
            // A device that missed or cannot use a block leaves the transfer, so later blocks skip
            // it.
            transferDevices_.remove(device.id());
            report.devices.append(result);
            continue;
        }
        const Outcome outcome = spec.onBlock(device, unit.frame, unit.earlierBlocks, unit.bytes);
        device.state().deliveryStatus = outcome.delivery;
        result.accepted = outcome.accepted;
        result.note = outcome.note;
        if (outcome.accepted) {
            result.reply = outcome.reply;
            applyReplyFaults(device, result);
        } else {
            transferDevices_.remove(device.id());
        }
        report.devices.append(result);
    }
    return report;
}

BusReport Bus::deliverIncomplete(const ParsedUnit& unit) {
    // A device that was meant and heard the start remembers that the frame broke off,
    // so the delivery query reports it.
    constexpr quint8 kBrokenOff = 0x01;
    BusReport report{unit, {}};
    // blockIndex above 0 means the break came inside a data block, so the transfer's devices were
    // meant; otherwise the address byte at offset 2 decides, and a unit shorter than 3 bytes is
    // meant for no one.
    const bool inBlock = unit.blockIndex > 0;
    for (VirtualDevice& device : devices_) {
        DeviceResult result;
        result.id = device.id();
        result.address = device.state().address;
        result.note = speedProblem(device, unit);
        bool meant = false;
        if (inBlock) {
            meant = transferDevices_.contains(device.id());
        } else if (unit.bytes.size() >= 3) {
            const int address = static_cast<quint8>(unit.bytes.at(2));
            meant = address == device.state().address || address == kAllDevices;
        }
        if (result.note.isEmpty()) {
            result.note = meant ? QStringLiteral("incomplete, dropped")
                                : QStringLiteral("incomplete and not meant for it");
        }
        // speedProblem is asked again because the note may now hold the incomplete text; only a
        // device that was meant and heard the unit records the break.
        if (meant && speedProblem(device, unit).isEmpty()) {
            device.state().deliveryStatus = kBrokenOff;
        }
        report.devices.append(result);
    }
    // A broken unit ends any transfer, so blocks after it reach no device until a new frame is
    // accepted.
    transferDevices_.clear();
    return report;
}

void Bus::applyReplyFaults(VirtualDevice& device, DeviceResult& result) const {
    if (result.reply.isEmpty()) {
        return;
    }
    const DeviceFaults& faults = device.config().faults;
    if (faults.wrongReply) {
        result.reply.fill(static_cast<char>(*faults.wrongReply));
    }
    if (faults.silent) {
        result.withheld =
            QStringLiteral("fault: silent, answer %1 withheld").arg(HexText(result.reply));
        result.reply.clear();
        return;
    }
    if (faults.stopAfterBytes) {
        // The limit counts all of the device's earlier answers: with 10, and 8 bytes already
        // answered, a 5-byte answer is cut to 2 and 3 are withheld; after that, every answer is
        // empty.
        const qint64 room = qMax<qint64>(*faults.stopAfterBytes - device.state().bytesAnswered, 0);
        if (result.reply.size() > room) {
            result.withheld =
                QStringLiteral("fault: stops after %1 answer bytes, %2 of %3 withheld")
                    .arg(*faults.stopAfterBytes)
                    .arg(result.reply.size() - room)
                    .arg(result.reply.size());
            result.reply.truncate(room);
        }
    }
    device.state().bytesAnswered += result.reply.size();
    // The delay is set only here, so a silenced answer keeps delayMs at 0.
    result.delayMs = faults.replyDelayMs;
}

}  // namespace zimu::sim
