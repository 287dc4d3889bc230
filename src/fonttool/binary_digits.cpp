/*
 * Turns a text of binary digits into one byte by shifting each digit in from the right. Separators
 * are skipped. Any other character, or a ninth digit, stops it with nothing.
 */
#include "fonttool/binary_digits.h"

namespace zimu {

std::optional<std::uint8_t> ByteFromBinaryDigits(const QString& text) {
    int value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == u'-') {
            continue;
        }
        int bit = 0;
        if (c == u'1' || c == u'x') {
            bit = 1;
        } else if (c != u'0') {
            return std::nullopt;
        }
        // Checked before the shift, so value never holds more than eight bits and the cast below
        // keeps all of it.
        if (++digits > 8) {
            return std::nullopt;
        }
        value = (value << 1) | bit;
    }
    if (digits != 8) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace zimu
