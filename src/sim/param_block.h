#pragma once

#include <QByteArray>

namespace zimu::sim {

struct DeviceState;

inline constexpr qsizetype kParamBlockLength = 39;

// The 39-byte parameter block that follows the caption in the answer to 84 FE.
// The display items, the boot static time and the static layer's size, place and
// look come from what the device holds; the scroll settings and the logo, which the
// simulator does not keep, have fixed values (see README).
QByteArray ParamBlock(const DeviceState& state);

}  // namespace zimu::sim
