#pragma once

#include <QByteArray>

#include "sim/virtual_device.h"

namespace zimu::sim {

// The device's whole graphic layer as the production read 0xE9 sends it: 520
// lines of 109 bytes (872 dots), bit 7 the leftmost dot, 1 = lit. The static
// picture shown is placed at its x, y and cut off at the edges; nothing shown is
// all dark.
inline constexpr int kProductionBytesPerLine = 109;
inline constexpr int kProductionLines = 520;
QByteArray ProductionBitmap(const DeviceState& state);

}  // namespace zimu::sim
