#pragma once

#include "preview/screen_state.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

// What a device shows, as the renderer takes it; the scrolling caption began to move at
// scrollStartMs (the simulator's clock).
preview::ScreenState ScreenStateOf(const DeviceState& state, qint64 scrollStartMs);

}  // namespace zimu::sim
