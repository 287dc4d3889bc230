// Device setup: identity, line speed, restart and factory reset, scan echo and
// the delivery query.
#include <QStringList>

#include "sim/baud_rates.h"
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr quint8 kAck = 0x88;

QByteArray oneByte(int value) {
    return QByteArray(1, static_cast<char>(value));
}

// Read commands carry fixed parameter bytes; anything else is not the command.
std::optional<Outcome> requireParameters(const Frame& frame, const QByteArray& expected) {
    if (frame.parameters() == expected) {
        return std::nullopt;
    }
    return Outcome::ignore(QStringLiteral("parameters %1 expected, got %2")
                               .arg(hexText(expected), hexText(frame.parameters())));
}

Outcome readVersion(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = requireParameters(frame, QByteArray::fromHex("0102"))) {
        return *wrong;
    }
    return Outcome::accept(oneByte(device.config().version));
}

Outcome writeAddress(VirtualDevice& device, const Frame& frame) {
    if (frame.at(4) != 0x00) {
        return Outcome::ignore(
            QStringLiteral("sub-function 0x00 expected, got %1").arg(byteName(frame.at(4))));
    }
    const int address = frame.at(5);
    if (address == kAllDevices) {
        return Outcome::ignore(QStringLiteral("255 is not a device address"));
    }
    device.state().address = address;
    device.state().addressWrites += 1;
    return Outcome::accept({}, QStringLiteral("address now %1").arg(address));
}

Outcome readAddress(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = requireParameters(frame, QByteArray::fromHex("0000"))) {
        return *wrong;
    }
    return Outcome::accept(oneByte(device.state().address));
}

Outcome restartOrReset(VirtualDevice& device, const Frame& frame) {
    switch (frame.at(4)) {
        case 0x05:
            device.restart();
            return Outcome::accept({}, QStringLiteral("restarted"));
        case 0x06:
            if (frame.at(5) != 0x00) {
                return Outcome::ignore(
                    QStringLiteral("factory reset needs 00, got %1").arg(byteName(frame.at(5))));
            }
            device.factoryReset();
            return Outcome::accept(oneByte(kAck), QStringLiteral("factory reset"));
        default:
            return Outcome::ignore(
                QStringLiteral("unknown sub-function %1").arg(byteName(frame.at(4))));
    }
}

Outcome scanEcho(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = requireParameters(frame, QByteArray::fromHex("0102"))) {
        return *wrong;
    }
    return Outcome::accept(oneByte(device.state().address));
}

Outcome setBaud(VirtualDevice& device, const Frame& frame) {
    const quint8 sub = frame.at(4);
    if (sub != 0x99 && sub != 0x77) {
        return Outcome::ignore(QStringLiteral("unknown sub-function %1").arg(byteName(sub)));
    }
    const std::optional<int> rate = rateOfIndex(frame.at(5));
    if (!rate) {
        return Outcome::ignore(QStringLiteral("baud index %1 out of range").arg(frame.at(5)));
    }
    // The frame itself arrived at the old speed; the next one must come at the new speed.
    device.state().baud = *rate;
    device.state().baudChanges += 1;
    return Outcome::accept({}, QStringLiteral("line speed now %1").arg(*rate));
}

Outcome deliveryStatus(VirtualDevice& device, const Frame&) {
    const quint8 status =
        device.config().faults.deliveryStatus.value_or(device.state().deliveryStatus);
    return Outcome::accept(oneByte(status));
}

Outcome restart(VirtualDevice& device, const Frame&) {
    device.restart();
    return Outcome::accept(oneByte(kAck), QStringLiteral("restarted"));
}

}  // namespace

void addSetupCommands(CommandTable& table) {
    table.add(fixedCommand(0x10, "read version", 6, readVersion));
    table.add(fixedCommand(0x11, "write address", 6, writeAddress));
    table.add(fixedCommand(0x12, "read address", 6, readAddress));
    table.add(fixedCommand(0x16, "scan", 6, scanEcho));
    table.add(fixedCommand(0x17, "set baud rate", 6, setBaud));
    table.add(fixedCommand(0xE5, "restart", 4, restart));

    CommandSpec query = fixedCommand(0xD2, "delivery query", 4, deliveryStatus);
    query.keepsDeliveryStatus = true;
    table.add(query);

    // 05 = restart the targets (count byte and queue), 06 = factory reset (fixed 00).
    CommandSpec reset = fixedCommand(0x15, "restart / factory reset", 6, restartOrReset);
    reset.decideAt = 5;
    reset.shape = [](const QByteArray& head) {
        return static_cast<quint8>(head.at(4)) == 0x05 ? queuedShape(6, 5) : fixedShape(6);
    };
    table.add(reset);
}

}  // namespace zimu::sim
