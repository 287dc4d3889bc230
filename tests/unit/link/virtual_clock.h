#pragma once

#include <chrono>

#include "link/clock.h"

namespace zimu::test {

// A clock that moves only when the code under test sleeps or a scripted port waits:
// pauses and time-outs come out as exact values and take no real time.
class VirtualClock : public Clock {
  public:
    std::chrono::microseconds now() const override { return now_; }
    void sleepMs(int milliseconds) override {
        if (milliseconds > 0) {
            now_ += std::chrono::milliseconds(milliseconds);
        }
    }
    void advanceTo(std::chrono::microseconds t) {
        if (t > now_) {
            now_ = t;
        }
    }
    // Milliseconds since the start (0), for exact comparisons in tests.
    double ms() const { return std::chrono::duration<double, std::milli>(now_).count(); }

  private:
    std::chrono::microseconds now_{0};
};

// Milliseconds of a clock reading, for exact comparisons of recorded times.
inline double MsOf(std::chrono::microseconds t) {
    return std::chrono::duration<double, std::milli>(t).count();
}

}  // namespace zimu::test
