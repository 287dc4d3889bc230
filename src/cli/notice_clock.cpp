/*
 * Gives notice pauses the object that RealClock() returns, by reference.
 */
#include "cli/notice_clock.h"

#include "link/clock.h"

namespace zimu::cli {

Clock& NoticeClock() {
    return RealClock();
}

}  // namespace zimu::cli
