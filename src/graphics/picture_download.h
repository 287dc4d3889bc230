#pragma once

#include "fields/download_fields.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// "图片下载" (`Command30`) in one step, with the panel's fields already read: the
// surface is cleared, the operator picks a file (cancel: nothing happens), the
// picture is fitted, the size line made, the limits checked and the dots packed;
// the targets are resolved; the header and the dots with their check byte are
// written; the device's echo is awaited (1 byte, 3000 ms, from when the dots have
// left); the devices are restarted unless the line failed under the download (that
// failure is shown once); "下载成功！" when the echo equals the check byte, else
// "下载出错，请重试或通信出错！" (silence is a failure whatever the check byte is).
DownloadResult DownloadPicture(SerialLink& link, Operator& op, DrawingSurface& surface,
                               const TargetSet& targets, const PictureValues& values,
                               const DownloadHooks& hooks = {});

}  // namespace zimu
