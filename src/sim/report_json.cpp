/*
 * Builds the JSON log entry for one unit the bus parsed. The entry gives its kind, rate, hex bytes
 * and length, the command, the address or queue from the frame header, and whether any device took
 * it. When nobody did, it adds one combined reason. Per-device results, the accepting addresses
 * and the answer count are added only for frames, data blocks and incomplete units. Junk and
 * unknown commands carry no device list.
 */
#include "sim/report_json.h"

#include <QJsonArray>
#include <QStringList>

namespace zimu::sim {

namespace {

// Maps each unit kind to the word used in the log's event field.
QString EventName(ParsedUnit::Kind kind) {
    switch (kind) {
        case ParsedUnit::Kind::Frame:
            return QStringLiteral("frame");
        case ParsedUnit::Kind::DataBlock:
            return QStringLiteral("data");
        case ParsedUnit::Kind::Junk:
            return QStringLiteral("junk");
        case ParsedUnit::Kind::UnknownCommand:
            return QStringLiteral("unknown");
        case ParsedUnit::Kind::Incomplete:
            return QStringLiteral("incomplete");
    }
    // Reached only for a value outside the enum, which gives an empty name.
    return {};
}

// The device's note goes under "note" when it accepted and under "reason" when it ignored. The
// delay is written only when there is a reply to delay.
QJsonObject DeviceEntry(const DeviceResult& result) {
    QJsonObject entry{
        {QStringLiteral("id"), result.id},
        {QStringLiteral("address"), result.address},
        {QStringLiteral("result"),
         result.accepted ? QStringLiteral("accepted") : QStringLiteral("ignored")},
    };
    if (!result.note.isEmpty()) {
        entry.insert(result.accepted ? QStringLiteral("note") : QStringLiteral("reason"),
                     result.note);
    }
    if (!result.reply.isEmpty()) {
        entry.insert(QStringLiteral("reply"), HexText(result.reply));
    }
    if (result.delayMs > 0 && !result.reply.isEmpty()) {
        entry.insert(QStringLiteral("delay_ms"), result.delayMs);
    }
    if (!result.withheld.isEmpty()) {
        entry.insert(QStringLiteral("withheld"), result.withheld);
    }
    return entry;
}

// Why nobody took the unit: the devices' reasons, each named once.
QString OverallReason(const BusReport& report, int frameTimeoutMs) {
    const ParsedUnit& unit = report.unit;
    // Junk, unknown commands and incomplete units get a reason of their own; the devices' notes
    // are not consulted for them.
    switch (unit.kind) {
        case ParsedUnit::Kind::Junk:
            return QStringLiteral("not part of a frame");
        case ParsedUnit::Kind::UnknownCommand:
            // Byte 3 is read as the command code, and only when the unit is long enough to contain
            // it.
            return unit.bytes.size() > 3 ? QStringLiteral("unknown command %1")
                                               .arg(ByteName(static_cast<quint8>(unit.bytes.at(3))))
                                         : QStringLiteral("unknown command");
        case ParsedUnit::Kind::Incomplete:
            return QStringLiteral("incomplete: no more bytes for %1 ms, dropped")
                .arg(frameTimeoutMs);
        case ParsedUnit::Kind::Frame:
        case ParsedUnit::Kind::DataBlock:
            break;
    }
    QStringList reasons;
    // Devices that ignored for the same reason add it once. For example, three devices at other
    // addresses give one text.
    for (const DeviceResult& result : report.devices) {
        if (!reasons.contains(result.note)) {
            reasons.append(result.note);
        }
    }
    // An empty device list means no device saw the unit.
    if (reasons.isEmpty()) {
        return QStringLiteral("no device on the bus");
    }
    return reasons.join(QLatin1String("; "));
}

}  // namespace

QJsonObject ReportEntry(const BusReport& report, int frameTimeoutMs) {
    const ParsedUnit& unit = report.unit;
    QJsonObject entry{
        {QStringLiteral("event"), EventName(unit.kind)},
        {QStringLiteral("baud"), unit.baud},
        {QStringLiteral("bytes"), HexText(unit.bytes)},
        {QStringLiteral("length"), unit.bytes.size()},
    };
    if (unit.mixedBaud) {
        entry.insert(QStringLiteral("mixed_baud"), true);
    }
    if (unit.command) {
        entry.insert(QStringLiteral("command"), ByteName(unit.command->code));
        entry.insert(QStringLiteral("name"), unit.command->name);
    }
    // A parsed header exists for frames and for data blocks after the first (block index above 0).
    // Other units with at least 3 bytes take their address from raw byte 2, except junk.
    const bool hasHeader = unit.kind == ParsedUnit::Kind::Frame || unit.blockIndex > 0;
    if (hasHeader) {
        entry.insert(QStringLiteral("address"), unit.frame.address());
        if (unit.frame.carriesQueue()) {
            QJsonArray queue;
            for (int address : unit.frame.queue()) {
                queue.append(address);
            }
            entry.insert(QStringLiteral("queue"), queue);
        }
    } else if (unit.bytes.size() >= 3 && unit.kind != ParsedUnit::Kind::Junk) {
        entry.insert(QStringLiteral("address"), static_cast<quint8>(unit.bytes.at(2)));
    }
    if (unit.blockIndex > 0) {
        entry.insert(QStringLiteral("block"), unit.blockIndex);
    }

    const bool accepted = report.acceptedByAny();
    entry.insert(QStringLiteral("result"),
                 accepted ? QStringLiteral("accepted") : QStringLiteral("ignored"));
    if (!accepted) {
        entry.insert(QStringLiteral("reason"), OverallReason(report, frameTimeoutMs));
    }
    QJsonArray acceptedBy;
    QJsonArray devices;
    for (const DeviceResult& result : report.devices) {
        devices.append(DeviceEntry(result));
        if (result.accepted) {
            acceptedBy.append(result.address);
        }
    }
    // Only these kinds were offered to the devices, so only they get the per-device fields.
    if (unit.kind == ParsedUnit::Kind::Frame || unit.kind == ParsedUnit::Kind::DataBlock ||
        unit.kind == ParsedUnit::Kind::Incomplete) {
        entry.insert(QStringLiteral("accepted_by"), acceptedBy);
        entry.insert(QStringLiteral("devices"), devices);
        const int answers = report.answerCount();
        entry.insert(QStringLiteral("answers"), answers);
        // More than one answer to a single unit is flagged as a collision on the line.
        if (answers > 1) {
            entry.insert(QStringLiteral("collision"), true);
        }
    }
    return entry;
}

}  // namespace zimu::sim
