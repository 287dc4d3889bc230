/*
 * Reads a received frame's fields by position and formats bytes for messages.
 */
#include "sim/frame.h"

namespace zimu::sim {

QByteArray Frame::parameters() const {
    // The queue is the last N bytes, so the count byte itself stays inside the parameters: 5A 5B
    // 01 10 AA 02 07 08 with N = 2 gives parameters AA 02.
    const qsizetype end = bytes.size() - queueCount();
    return end > 4 ? bytes.mid(4, end - 4) : QByteArray();
}

int Frame::word(qsizetype offset) const {
    return WordAt(bytes, offset);
}

int WordAt(const QByteArray& bytes, qsizetype offset) {
    // High byte first: 01 2C gives 300.
    return static_cast<quint8>(bytes.at(offset)) * 256 + static_cast<quint8>(bytes.at(offset + 1));
}

QList<int> Frame::queue() const {
    QList<int> addresses;
    const int count = queueCount();
    for (qsizetype i = bytes.size() - count; i < bytes.size(); ++i) {
        addresses.append(at(i));
    }
    return addresses;
}

QString ByteName(quint8 value) {
    // A single byte is padded to two digits: 10 gives 0x0A.
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString HexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

}  // namespace zimu::sim
