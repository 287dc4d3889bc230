#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zimu {

// Every byte as two uppercase hexadecimal digits, no separators: {0x05, 0xA0} -> "05A0".
QString ToHex(const QByteArray& bytes);

// Reads hexadecimal byte text as an operator types it: "5A5BFF10", "5A 5B FF 10",
// "5a-5b:ff,10" and "0x5A 0x5B" all give the same bytes. Returns nothing when a
// character is not a hex digit or separator, or the digit count is odd.
std::optional<QByteArray> ParseHex(const QString& text);

// XOR of every byte in [begin, end) of bytes; the frames' only check byte.
quint8 XorBytes(const QByteArray& bytes, qsizetype begin = 0, qsizetype end = -1);

}  // namespace zimu
