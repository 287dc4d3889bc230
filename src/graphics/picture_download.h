#pragma once

#include <QString>

#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"
#include "link/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// The fields of the "图片下载" panel as the window holds them.
struct PicturePanel {
    QString heightLimitText = QStringLiteral("550");       // "图片限制高度" `Text5`
    QString horizontalOffsetText = QStringLiteral("1");    // "水平偏移" `Text22`
    QString verticalPositionText = QStringLiteral("470");  // "垂直位移" `Text9`
    QString grayAdjustText = QStringLiteral("50");         // "灰度调整" `Text23`
    int colourIndex = 1;  // "图片黑/白" `Combo27`: 0 white, 1 black
};

// "图片下载" (`Command30`) in one step: the fields are read as at the moment of
// sending (a refusal shows the field's message and nothing is sent), the surface
// is cleared, the operator picks a file (cancel: nothing happens), the picture is
// fitted, the size line made, the limits checked and the dots packed; the targets
// are resolved; the header and the dots with their check byte are written; the
// device's echo is awaited (1 byte, 3000 ms); the devices are restarted in every
// case; "下载成功！" when the echo equals the check byte, else
// "下载出错，请重试或通信出错！" (silence is a failure whatever the check byte is).
DownloadResult DownloadPicture(SerialLink& link, Operator& op, DrawingSurface& surface,
                               const TargetSet& targets, const PicturePanel& panel,
                               const DownloadHooks& hooks = {});

}  // namespace zimu
