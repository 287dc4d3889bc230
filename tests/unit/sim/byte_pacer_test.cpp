// The simulator's line pacing on a clock the test sets: bytes pass by the line's
// clock over the whole transfer, so a late wake-up loses no line time and nothing
// passes faster than the line.
#include <gtest/gtest.h>

#include "sim/byte_pacer.h"

namespace zimu::sim {
namespace {

// 9600 bit/s carries 960 bytes a second (10 bits each).
TEST(BytePacer, LateWakeUpsLoseNoLineTime) {
    struct WakeUp {
        qint64 atUs;
        qsizetype passes;
    };
    // A transfer that starts at 0 and is woken on time at first, then late.
    const WakeUp wakeUps[] = {
        {0, 0},              // a byte takes its own time on the wire
        {1'042, 1},          // on time for the first byte
        {2'084, 1},          // on time for the second
        {1'000'000, 958},    // a second late: everything the line carried meanwhile
        {1'500'000, 480},    //
        {1'504'000, 3},      // 1 443 bytes by 1.504 s
        {5'000'000, 3'357},  //
        {10'000'000, 4'800},
    };
    BytePacer pacer;
    qsizetype total = 0;
    for (const WakeUp& w : wakeUps) {
        SCOPED_TRACE(w.atUs);
        const qsizetype allowed = pacer.allowance(w.atUs, 9600);
        EXPECT_EQ(allowed, w.passes);
        pacer.consume(allowed);
        total += allowed;
        EXPECT_EQ(total, w.atUs * 960 / 1'000'000) << "the line's own count by then";
    }
    // The next byte is due when the line has carried it: 9 601 x 1041.67 us.
    EXPECT_EQ(pacer.waitUs(10'000'000, 9600), 1'042);
}

// Between transfers the line is idle: the next transfer starts when its first byte
// arrives (or the line frees up), not with a burst of the idle time.
TEST(BytePacer, TransferAfterAnIdleLineStartsAtItsArrival) {
    BytePacer pacer;
    EXPECT_EQ(pacer.waitUs(0, 115200), 0) << "an idle line takes bytes as they come";
    EXPECT_EQ(pacer.allowance(0, 115200), 0);
    EXPECT_EQ(pacer.allowance(10'000, 115200), 115);
    pacer.consume(100);  // the sender had only 100 bytes: they passed by 8.681 ms
    pacer.idle();
    EXPECT_EQ(pacer.waitUs(5'000'000, 115200), 0);
    EXPECT_EQ(pacer.allowance(5'000'000, 115200), 0) << "no burst for the idle 5 s";
    EXPECT_EQ(pacer.waitUs(5'000'000, 115200), 87);
    EXPECT_EQ(pacer.allowance(5'100'000, 115200), 1152);

    // Bytes that come back while the line still carries earlier ones queue behind them.
    BytePacer busy;
    EXPECT_EQ(busy.allowance(0, 9600), 0);
    EXPECT_EQ(busy.allowance(100'000, 9600), 96);
    busy.consume(96);  // 96 bytes take exactly 100 ms
    busy.idle();
    EXPECT_EQ(busy.allowance(50'000, 9600), 0);
    EXPECT_EQ(busy.waitUs(50'000, 9600), 51'042) << "the line is free at 100 ms";
    EXPECT_EQ(busy.allowance(200'000, 9600), 96);
}

// A new line rate takes over from the last byte that passed at the old one.
TEST(BytePacer, NewRateCountsFromTheLastByteAtTheOldOne) {
    BytePacer pacer;
    EXPECT_EQ(pacer.allowance(0, 9600), 0);
    EXPECT_EQ(pacer.allowance(10'000, 9600), 9);
    pacer.consume(9);  // done at 9 375 us
    EXPECT_EQ(pacer.allowance(20'000, 1200), 1) << "10.625 ms at 120 bytes a second";
    pacer.consume(1);
    EXPECT_EQ(pacer.waitUs(20'000, 1200), 6'042);
}

}  // namespace
}  // namespace zimu::sim
