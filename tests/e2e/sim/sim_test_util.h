#pragma once

#include <QByteArray>

#include "sim_line.h"
#include "sim_process.h"

namespace zimu::test {

inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// One transaction: no answer ends after 300 ms of silence; after a first byte,
// anything more that follows within 50 ms is part of the answer too (colliding answers).
inline QByteArray Ask(const SimProcess& sim, const char* frame, int baud = 115200) {
    SimLine line(sim.devicePath(), baud);
    line.write(Hex(frame));
    QByteArray answer = line.read(1, 300);
    if (!answer.isEmpty()) {
        answer += line.read(64, 50);
    }
    return answer;
}

}  // namespace zimu::test
