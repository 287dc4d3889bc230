#pragma once

#include <QtGlobal>

namespace zimu::sim {

// Lets bytes pass at the byte rate of a serial line (start bit, 8 data bits, stop
// bit: 10 bits per byte), scheduled by the line's clock from the start of each
// transfer: a late wake-up passes everything the line carried meanwhile, as a UART
// receives at its rate however busy the PC is. Times are microseconds on the
// caller's clock.
class BytePacer {
  public:
    // How many whole bytes may pass by nowUs on a line of rate bits per second. On an
    // idle line this starts a transfer at nowUs (or when the line frees up).
    qsizetype allowance(qint64 nowUs, int rate);
    void consume(qsizetype bytes);
    // Microseconds from nowUs until one more byte may pass; 0 when one may pass now,
    // or when the line is idle (bytes are taken as they come).
    qint64 waitUs(qint64 nowUs, int rate);
    // Nothing is waiting to pass: the next byte starts a new transfer.
    void idle();

  private:
    // Starts a transfer on an idle line; a new rate counts from the last byte passed.
    void follow(qint64 nowUs, int rate);
    // When the count-th byte of the transfer has passed.
    qint64 passedAtUs(qint64 count) const;

    bool idle_ = true;
    int rate_ = 1;
    qint64 startUs_ = 0;
    qint64 passed_ = 0;
    qint64 freeUs_ = 0;  // when the last byte that passed had left the line
};

}  // namespace zimu::sim
