#pragma once

#include <cstdint>

#include "fields/field_check.h"
#include "protocol/logo_frames.h"

namespace zimu::app {

class WindowServices;

// "修改并保存显示参数" and "单独修改以上参数" alike: a refused offset is shown and
// nothing is sent; otherwise the position and look go to the window's targets in
// its send mode, off the window's thread.
void SendDisplayParamsFromPanel(WindowServices& window,
                                const FieldsRead<PicturePlacement>& placement, std::uint8_t look);

}  // namespace zimu::app
