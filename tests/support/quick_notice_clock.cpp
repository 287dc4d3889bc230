// Linked into the test build zimu-cli-quick-notices in place of cli/notice_clock.cpp:
// the notices' pauses ("操作完成", "发送完毕") take a tenth of their time. The link
// keeps the real clock, so every wait for the device stays as long as in zimu-cli.
#include "cli/notice_clock.h"
#include "link/clock.h"

namespace zimu::cli {

namespace {

constexpr int kNoticeTimeDivisor = 10;

class QuickNoticeClock : public Clock {
  public:
    std::chrono::microseconds now() const override { return RealClock().now(); }
    void sleepMs(int milliseconds) override {
        RealClock().sleepMs(milliseconds / kNoticeTimeDivisor);
    }
};

}  // namespace

Clock& NoticeClock() {
    static QuickNoticeClock clock;
    return clock;
}

}  // namespace zimu::cli
