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
// written; the targets' echoes are awaited (1 byte each, the first within 3000 ms of
// the dots having left; the echoes of a broadcast or a queue follow each other); the
// targets are restarted (RestartDownloadTargets) unless the line failed under the
// download (that failure is shown once); "下载成功！" when every echo equals the
// check byte, else "下载出错，请重试或通信出错！" (silence is a failure whatever the
// check byte is). The restart's answer never changes that result.
DownloadResult DownloadPicture(SerialLink& link, Operator& op, DrawingSurface& surface,
                               const TargetSet& targets, const PictureValues& values,
                               const DownloadHooks& hooks = {});

}  // namespace zimu
