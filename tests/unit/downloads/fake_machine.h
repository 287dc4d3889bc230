#pragma once

#include <QByteArray>

#include <functional>

#include "pty_pair.h"
#include "scripted_pty_device.h"

namespace zimu::test {

// A caption machine on the far end of a pseudo-terminal, a ScriptedPtyDevice whose
// script is one picture download: it reads the 18-byte header, its queue, then the
// dots and check byte the header announces, writes the echo the case asks for, then
// reads one short frame that follows (the restart, the delivery query) and answers it.
class FakeMachine {
  public:
    // The bytes to write after the dots (empty: stay silent).
    using Echo = std::function<QByteArray(const QByteArray& header, const QByteArray& dots)>;

    FakeMachine(PtyPair& pty, Echo echo, QByteArray answerToNext, int nextLength = 4,
                int nextTimeoutMs = 5000);

    // Waits for the device; then what arrived.
    void finish() { device_.finish(); }
    QByteArray header() { return device_.receivedBy(0) + device_.receivedBy(1); }
    QByteArray dots() { return device_.receivedBy(2); }
    QByteArray next() { return device_.receivedBy(3); }

    // Echoes the XOR of the dots received, as a device does.
    static QByteArray xorOfDots(const QByteArray& header, const QByteArray& dots);
    static QByteArray silent(const QByteArray&, const QByteArray&) { return {}; }

  private:
    ScriptedPtyDevice device_;
};

}  // namespace zimu::test
