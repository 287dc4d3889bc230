#include "cli/notice_clock.h"

#include "link/clock.h"

namespace zimu::cli {

Clock& noticeClock() {
    return realClock();
}

}  // namespace zimu::cli
