/*
 * Paces bytes onto a simulated line at 10 bits per byte. follow starts a run when idle, and
 * restarts it on a rate change once the bytes already sent are through. allowance gives how many
 * more bytes the elapsed time has carried, consume records them, and waitUs gives the wait until
 * the next byte. After idle, the next run starts no earlier than the line is free.
 */
#include "sim/byte_pacer.h"

#include <algorithm>

namespace zimu::sim {

namespace {

// Microseconds x bits per second for one byte of 10 bits.
constexpr qint64 kByteBitMicroseconds = 10 * 1'000'000;

}  // namespace

void BytePacer::follow(qint64 nowUs, int rate) {
    rate = std::max(rate, 1);
    if (idle_) {
        idle_ = false;
        startUs_ = std::max(nowUs, freeUs_);
        passed_ = 0;
        rate_ = rate;
    } else if (rate != rate_) {
        if (passed_ > 0) {
            startUs_ = freeUs_;
        }
        passed_ = 0;
        rate_ = rate;
    }
}

qint64 BytePacer::passedAtUs(qint64 count) const {
    // Rounds up: at 9600 one byte takes 10,000,000/9600, about 1041.7 µs, so it is through at
    // start plus 1042.
    return startUs_ + (count * kByteBitMicroseconds + rate_ - 1) / rate_;
}

qsizetype BytePacer::allowance(qint64 nowUs, int rate) {
    follow(nowUs, rate);
    if (nowUs <= startUs_) {
        return 0;
    }
    const qint64 carried = (nowUs - startUs_) * rate_ / kByteBitMicroseconds;
    return static_cast<qsizetype>(std::max<qint64>(carried - passed_, 0));
}

void BytePacer::consume(qsizetype bytes) {
    passed_ += bytes;
    freeUs_ = passedAtUs(passed_);
}

qint64 BytePacer::waitUs(qint64 nowUs, int rate) {
    if (idle_) {
        return 0;
    }
    follow(nowUs, rate);
    return std::max<qint64>(passedAtUs(passed_ + 1) - nowUs, 0);
}

void BytePacer::idle() {
    idle_ = true;
}

}  // namespace zimu::sim
