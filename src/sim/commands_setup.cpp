// Device setup: identity, line speed, restart and factory reset, scan echo and
// the delivery query.
#include <QStringList>

#include "sim/baud_rates.h"
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

// Sent back by the factory reset and by the E5 restart; the 0x15/05 restart replies with nothing.
constexpr quint8 kAck = 0x88;

// Only the low 8 bits of value survive the conversion to char.
QByteArray OneByte(int value) {
    return QByteArray(1, static_cast<char>(value));
}

// Read commands carry fixed parameter bytes; anything else is not the command.
std::optional<Outcome> RequireParameters(const Frame& frame, const QByteArray& expected) {
    if (frame.parameters() == expected) {
        return std::nullopt;
    }
    return Outcome::ignore(QStringLiteral("parameters %1 expected, got %2")
                               .arg(HexText(expected), HexText(frame.parameters())));
}

// The parameters must be exactly 01 02; the reply is the configured version, not anything from the
// state.
Outcome ReadVersion(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = RequireParameters(frame, QByteArray::fromHex("0102"))) {
        return *wrong;
    }
    return Outcome::accept(OneByte(device.config().version));
}

// Sub-function 00 is required. The address byte is stored as sent, except the broadcast value,
// which is refused. addressWrites counts only accepted writes.
Outcome WriteAddress(VirtualDevice& device, const Frame& frame) {
    if (frame.at(4) != 0x00) {
        return Outcome::ignore(
            QStringLiteral("sub-function 0x00 expected, got %1").arg(ByteName(frame.at(4))));
    }
    const int address = frame.at(5);
    if (address == kAllDevices) {
        return Outcome::ignore(QStringLiteral("255 is not a device address"));
    }
    device.state().address = address;
    device.state().addressWrites += 1;
    return Outcome::accept({}, QStringLiteral("address now %1").arg(address));
}

// Same reply as ScanEcho, but this command requires parameters 00 00 instead of 01 02.
Outcome ReadAddress(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = RequireParameters(frame, QByteArray::fromHex("0000"))) {
        return *wrong;
    }
    return Outcome::accept(OneByte(device.state().address));
}

// Byte 4 selects the action: 05 restarts, and 06 resets to factory settings only when byte 5 is
// 00. Any other byte 4 is ignored.
Outcome RestartOrReset(VirtualDevice& device, const Frame& frame) {
    switch (frame.at(4)) {
        case 0x05:
            device.restart();
            return Outcome::accept({}, QStringLiteral("restarted"));
        case 0x06:
            if (frame.at(5) != 0x00) {
                return Outcome::ignore(
                    QStringLiteral("factory reset needs 00, got %1").arg(ByteName(frame.at(5))));
            }
            device.factoryReset();
            return Outcome::accept(OneByte(kAck), QStringLiteral("factory reset"));
        default:
            return Outcome::ignore(
                QStringLiteral("unknown sub-function %1").arg(ByteName(frame.at(4))));
    }
}

// Answers with the device's current address, so a scan can find each device.
Outcome ScanEcho(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = RequireParameters(frame, QByteArray::fromHex("0102"))) {
        return *wrong;
    }
    return Outcome::accept(OneByte(device.state().address));
}

// Sub-functions 99 and 77 behave the same. An index that RateOfIndex cannot map is ignored and
// leaves the speed unchanged.
Outcome SetBaud(VirtualDevice& device, const Frame& frame) {
    const quint8 sub = frame.at(4);
    if (sub != 0x99 && sub != 0x77) {
        return Outcome::ignore(QStringLiteral("unknown sub-function %1").arg(ByteName(sub)));
    }
    const std::optional<int> rate = RateOfIndex(frame.at(5));
    if (!rate) {
        return Outcome::ignore(QStringLiteral("baud index %1 out of range").arg(frame.at(5)));
    }
    // The frame itself arrived at the old speed; the next one must come at the new speed.
    device.state().baud = *rate;
    device.state().baudChanges += 1;
    return Outcome::accept({}, QStringLiteral("line speed now %1").arg(*rate));
}

// A delivery status set among the configured faults takes precedence over the one the state
// tracks.
Outcome DeliveryStatus(VirtualDevice& device, const Frame&) {
    const quint8 status =
        device.config().faults.deliveryStatus.value_or(device.state().deliveryStatus);
    return Outcome::accept(OneByte(status));
}

Outcome Restart(VirtualDevice& device, const Frame&) {
    device.restart();
    return Outcome::accept(OneByte(kAck), QStringLiteral("restarted"));
}

}  // namespace

void AddSetupCommands(CommandTable& table) {
    table.add(FixedCommand(0x10, "read version", 6, ReadVersion));
    table.add(FixedCommand(0x11, "write address", 6, WriteAddress));
    table.add(FixedCommand(0x12, "read address", 6, ReadAddress));
    table.add(FixedCommand(0x16, "scan", 6, ScanEcho));
    table.add(FixedCommand(0x17, "set baud rate", 6, SetBaud));
    table.add(FixedCommand(0xE5, "restart", 4, Restart));

    CommandSpec query = FixedCommand(0xD2, "delivery query", 4, DeliveryStatus);
    query.keepsDeliveryStatus = true;
    table.add(query);

    // 05 = restart the targets (count byte and queue), 06 = factory reset (fixed 00).
    CommandSpec reset = FixedCommand(0x15, "restart / factory reset", 6, RestartOrReset);
    // The shape is decided once 5 bytes are in, because byte 4 picks it. Sub-function 05 grows
    // into a queued frame whose count is at offset 5; any other value stays a fixed 6-byte frame.
    reset.decideAt = 5;
    reset.shape = [](const QByteArray& head) {
        return static_cast<quint8>(head.at(4)) == 0x05 ? QueuedShape(6, 5) : FixedShape(6);
    };
    table.add(reset);
}

}  // namespace zimu::sim
