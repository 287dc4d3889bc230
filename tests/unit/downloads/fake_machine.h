#pragma once

#include <QByteArray>

#include <functional>
#include <thread>

#include "pty_pair.h"

namespace zimu::test {

// A caption machine on the far end of a pseudo-terminal, played in a thread:
// reads one picture download (the 18-byte header, its queue, then the dots and
// check byte the header announces), writes the echo the case asks for, then reads
// one short frame that follows (the restart, the delivery query) and answers it.
class FakeMachine {
  public:
    // The bytes to write after the dots (empty: stay silent).
    using Echo = std::function<QByteArray(const QByteArray& header, const QByteArray& dots)>;

    FakeMachine(PtyPair& pty, Echo echo, QByteArray answerToNext, int nextLength = 4,
                int nextTimeoutMs = 5000);
    ~FakeMachine();
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;

    // Waits for the thread; then what arrived.
    void finish();
    QByteArray header() { return (finish(), header_); }
    QByteArray dots() { return (finish(), dots_); }
    QByteArray next() { return (finish(), next_); }

    // Echoes the XOR of the dots received, as a device does.
    static QByteArray xorOfDots(const QByteArray& header, const QByteArray& dots);
    static QByteArray silent(const QByteArray&, const QByteArray&) { return {}; }

  private:
    QByteArray header_;
    QByteArray dots_;
    QByteArray next_;
    std::thread thread_;
};

}  // namespace zimu::test
