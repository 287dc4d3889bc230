/*
 * Splits a byte into eight flags, flag k being bit k: 0x81 sets flags 0 and 7.
 */
#include "graphics/byte_dots.h"

namespace zimu {

std::array<bool, 8> ByteAsDots(std::uint8_t byte) {
    std::array<bool, 8> flags{};
    for (int k = 0; k < 8; ++k) {
        flags[static_cast<std::size_t>(k)] = (byte >> k) & 1;
    }
    return flags;
}

}  // namespace zimu
