#pragma once

#include <termios.h>

#include <array>
#include <optional>

namespace zimu::sim {

// The eight line speeds a caption machine knows, by the index the baud-rate
// command carries (0 = 1200 ... 7 = 115200).
inline constexpr std::array<int, 8> kLineRates = {1200,  2400,  4800,  9600,
                                                  19200, 38400, 57600, 115200};

std::optional<int> RateOfIndex(int index);
std::optional<int> IndexOfRate(int rate);

// termios speed constant <-> bits per second; nothing for a speed outside the table.
std::optional<speed_t> SpeedOfRate(int rate);
// Any termios speed the kernel may report, 0 when it is none we know.
int RateOfSpeed(speed_t speed);

}  // namespace zimu::sim
