/*
 * Gives the packed bytes with their check byte appended, and reads one dot through its running bit
 * index, since rows share bytes without padding.
 */
#include "protocol/dot_matrix.h"

namespace zimu {

QByteArray DotMatrix::withCheck() const {
    QByteArray bytes = data;
    bytes.append(static_cast<char>(check));
    return bytes;
}

bool DotMatrix::dotAt(int x, int y) const {
    // For example, with 12 columns, x 3 and y 1, the bit is 15, the byte is 1 and the shift is 0.
    const qint64 bit = static_cast<qint64>(y) * columns + x;
    const qint64 byte = bit / 8;
    if (x < 0 || y < 0 || x >= columns || byte >= data.size()) {
        return false;
    }
    const auto value = static_cast<std::uint8_t>(data[byte]);
    return (value >> (7 - bit % 8)) & 1;
}

}  // namespace zimu
