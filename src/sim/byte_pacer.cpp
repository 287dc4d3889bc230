#include "sim/byte_pacer.h"

#include <algorithm>
#include <cmath>

namespace zimu::sim {

namespace {

constexpr double kBitsPerByte = 10.0;
constexpr double kBurstSeconds = 0.002;

double BytesPerSecond(int rate) {
    return std::max(rate, 1) / kBitsPerByte;
}

}  // namespace

void BytePacer::refill(qint64 nowUs, int rate) {
    const double perSecond = BytesPerSecond(rate);
    const double limit = std::max(1.0, perSecond * kBurstSeconds);
    if (lastUs_ < 0) {
        // The first byte takes its own time on the wire, like every later one.
        credit_ = 0.0;
    } else {
        credit_ += static_cast<double>(nowUs - lastUs_) * perSecond / 1e6;
    }
    credit_ = std::min(credit_, limit);
    lastUs_ = nowUs;
}

qsizetype BytePacer::allowance(qint64 nowUs, int rate) {
    refill(nowUs, rate);
    return static_cast<qsizetype>(std::floor(credit_));
}

void BytePacer::consume(qsizetype bytes) {
    credit_ -= static_cast<double>(bytes);
}

qint64 BytePacer::waitUs(qint64 nowUs, int rate) {
    refill(nowUs, rate);
    if (credit_ >= 1.0) {
        return 0;
    }
    return static_cast<qint64>(std::ceil((1.0 - credit_) * 1e6 / BytesPerSecond(rate)));
}

}  // namespace zimu::sim
