#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zimu {

// `Sh1`: a text of binary digits to a byte, as the glyph editor writes a row of
// cells back. "x" counts as "1", "-" is a separator and dropped; the eight digits
// left give the byte, the first the most significant bit ("1010-0001" and
// "x0x00001" both give 0xA1). Any other character, or fewer or more than eight
// digits, gives nothing: no byte is made up from a part of the text.
std::optional<std::uint8_t> ByteFromBinaryDigits(const QString& text);

}  // namespace zimu
