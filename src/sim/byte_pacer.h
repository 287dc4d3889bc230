#pragma once

#include <QtGlobal>

namespace zimu::sim {

// Lets bytes pass at the byte rate of a serial line (start bit, 8 data bits,
// stop bit: 10 bits per byte). A short burst is allowed so that a millisecond
// clock can keep up with fast lines.
class BytePacer {
  public:
    // How many whole bytes may pass at nowUs on a line of rate bits per second.
    qsizetype allowance(qint64 nowUs, int rate);
    void consume(qsizetype bytes);
    // Microseconds from nowUs until one more byte may pass (0 if one may pass now).
    qint64 waitUs(qint64 nowUs, int rate);

  private:
    void refill(qint64 nowUs, int rate);

    double credit_ = 0.0;
    qint64 lastUs_ = -1;
};

}  // namespace zimu::sim
