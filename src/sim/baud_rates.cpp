/*
 * Maps line-speed indexes, bits per second and termios speed constants onto one another.
 * kLineRates fixes the eight rates and their indexes. The wider kSpeeds table pairs termios
 * constants with rates, so a speed outside the eight can still be turned into a number.
 */
#include "sim/baud_rates.h"

namespace zimu::sim {

namespace {

struct SpeedPair {
    speed_t speed;
    int rate;
};

// Every rate a pseudo-terminal may be set to, so a foreign speed is still named in the log.
constexpr SpeedPair kSpeeds[] = {
    {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
    {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
    {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
    {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

}  // namespace

std::optional<int> RateOfIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kLineRates.size())) {
        return std::nullopt;
    }
    return kLineRates[static_cast<size_t>(index)];
}

std::optional<int> IndexOfRate(int rate) {
    for (size_t i = 0; i < kLineRates.size(); ++i) {
        if (kLineRates[i] == rate) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<speed_t> SpeedOfRate(int rate) {
    // Only the eight line rates become speeds, so 50 or 921600 give nothing even though kSpeeds
    // lists them.
    if (!IndexOfRate(rate)) {
        return std::nullopt;
    }
    for (const SpeedPair& pair : kSpeeds) {
        if (pair.rate == rate) {
            return pair.speed;
        }
    }
    return std::nullopt;
}

int RateOfSpeed(speed_t speed) {
    for (const SpeedPair& pair : kSpeeds) {
        if (pair.speed == speed) {
            return pair.rate;
        }
    }
    // 0 is no rate in the table, so it marks a speed that is not known.
    return 0;
}

}  // namespace zimu::sim
