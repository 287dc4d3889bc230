#pragma once

#include <chrono>

namespace zimu {

// Where the link's time comes from: a monotonic now and a blocking sleep. The
// programs run on realClock(); unit tests give the link a virtual clock, so its
// pauses and time-outs come out exact and take no real time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic time since a fixed start; microseconds, so that the line time of
    // single bytes (87 us at 115200 bit/s) adds up without rounding.
    virtual std::chrono::microseconds now() const = 0;
    // Blocks the calling thread for milliseconds; nothing for 0 or less.
    virtual void sleepMs(int milliseconds) = 0;
};

// The steady clock and a real sleep: the one clock of the shipped programs.
Clock& RealClock();

}  // namespace zimu
