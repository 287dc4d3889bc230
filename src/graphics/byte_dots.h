#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zimu {

// `Ls2_8`: one byte of a read-back bitmap as eight dots: entry k is bit k, so entry 7 is
// the leftmost dot and entry 0 the rightmost.
std::array<bool, 8> ByteAsDots(std::uint8_t byte);

}  // namespace zimu
