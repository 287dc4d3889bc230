// The production read E9: the length and the first 32000 bitmap bytes at once,
// the rest only after the program's single byte 77.
#include "sim/command_table.h"
#include "sim/production_bitmap.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr qsizetype kFirstPart = 32000;
constexpr quint8 kContinue = 0x77;
// The program sends 77 as soon as the first part is in: the device waits the time
// its answer takes on the line and this margin, then drops the read.
constexpr qint64 kContinueMarginMs = 2000;

Outcome SendFirstPart(VirtualDevice& device, const Frame&) {
    const QByteArray bitmap = ProductionBitmap(device.state());
    QByteArray reply;
    reply.append(static_cast<char>((bitmap.size() >> 8) & 0xFF));
    reply.append(static_cast<char>(bitmap.size() & 0xFF));
    reply.append(bitmap.left(kFirstPart));
    return Outcome::accept(reply, QStringLiteral("bitmap of %1 bytes: length and the first %2")
                                      .arg(bitmap.size())
                                      .arg(qMin(bitmap.size(), kFirstPart)));
}

// Only the byte 77 reaches here (blockByte): the rest of the layer as it is now.
Outcome SendRest(VirtualDevice& device, const Frame&, const QList<QByteArray>&, const QByteArray&) {
    const QByteArray rest = ProductionBitmap(device.state()).mid(kFirstPart);
    return Outcome::accept(rest,
                           QStringLiteral("continue 77: the remaining %1 bytes").arg(rest.size()));
}

}  // namespace

void AddProductionCommands(CommandTable& table) {
    CommandSpec spec = FixedCommand(0xE9, "read production graphic", 4, SendFirstPart);
    spec.nextBlock = [](const QList<QByteArray>& parts) -> std::optional<qsizetype> {
        return parts.size() == 1 ? std::optional<qsizetype>(1) : std::nullopt;
    };
    spec.blockWaitMs = [](const QList<QByteArray>&, int baud) {
        const qint64 answerBytes = 2 + kFirstPart;
        return kContinueMarginMs + (baud > 0 ? answerBytes * 10 * 1000 / baud : 0);
    };
    spec.blockByte = kContinue;
    spec.onBlock = SendRest;
    table.add(spec);
}

}  // namespace zimu::sim
