#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zimu {

// One byte of a read-back bitmap as eight dots: entry k is bit k, so entry 7 is
// the leftmost dot and entry 0 the rightmost.
std::array<bool, 8> Ls2_8(std::uint8_t byte);

}  // namespace zimu
