#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zimu::sim {

inline constexpr quint8 kHeader0 = 0x5A;
inline constexpr quint8 kHeader1 = 0x5B;
inline constexpr quint8 kAllDevices = 0xFF;

// One complete frame as it arrived: 5A 5B, address, command, parameters and, for
// commands that carry one, the count byte N followed by N queued addresses.
struct Frame {
    QByteArray bytes;
    std::optional<qsizetype> countOffset;  // where N sits, when the command carries a queue

    quint8 at(qsizetype offset) const { return static_cast<quint8>(bytes.at(offset)); }
    quint8 address() const { return at(2); }
    quint8 command() const { return at(3); }
    // A 16-bit field, high byte first.
    int word(qsizetype offset) const;
    // Parameter bytes from offset 4 up to (not including) the queued addresses.
    QByteArray parameters() const;

    bool carriesQueue() const { return countOffset.has_value(); }
    int queueCount() const { return countOffset ? at(*countOffset) : 0; }
    QList<int> queue() const;
};

// A 16-bit field of a frame or block, high byte first.
int WordAt(const QByteArray& bytes, qsizetype offset);

// "0x1A" for command codes and single bytes in messages.
QString ByteName(quint8 value);
// "5A5BFF10": every byte as two uppercase hexadecimal digits, no separators.
QString HexText(const QByteArray& bytes);

}  // namespace zimu::sim
