#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "sim_files.h"

namespace zimu::test {

// A logged frame's bytes, as hex.
inline QString FrameBytes(const QJsonObject& frame) {
    return frame.value(QStringLiteral("bytes")).toString();
}

// How often the device at that bus position was restarted.
inline int RestartsOf(const QJsonArray& devices, int id) {
    return devices[id].toObject().value(QStringLiteral("restarts")).toInt();
}

}  // namespace zimu::test
