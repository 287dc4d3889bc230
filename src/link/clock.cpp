/*
 * Supplies the real clock: steady_clock time in microseconds and a blocking sleep of the calling
 * thread.
 */
#include "link/clock.h"

#include <thread>

namespace zimu {

namespace {

class SteadyClock : public Clock {
  public:
    std::chrono::microseconds now() const override {
        // steady_clock never goes back, so time-outs measured with it do not move when the wall
        // clock is set.
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void sleepMs(int milliseconds) override {
        // A pause of zero or less returns at once without sleeping.
        if (milliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
    }
};

}  // namespace

Clock& RealClock() {
    // Stateless, so one instance serves every thread.
    static SteadyClock clock;
    return clock;
}

}  // namespace zimu
