#pragma once

#include <QString>

#include "graphics/caption_picture.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"
#include "protocol/picture_frames.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// What "<< 字符下载" sends, as values: the caption and its glyph settings (the
// dot size included), the placement, the appearance, the display time and the
// send mode.
struct CharacterDownload {
    QString captionText;  // `RichTextBox4` as typed (horizontal)
    GlyphSettings glyphs;
    PicturePlacement placement;
    int displayTime = 0;                 // "显示时间" `Text15`, seconds
    int colourIndex = 1;                 // "图片黑/白" `Combo27`
    int backgroundIndex = 6;             // `Combo13`, 0-7
    int sendMode = kSendModeStaticBoot;  // `Combo8`: 4 temporary, 5 boot
};

// "<< 字符下载" (`Command31`) in one step: an empty caption is refused ("输入信息不能为空"),
// the port is opened, the caption drawn
// and its limits checked, the dots packed without rounding, the targets resolved,
// the header (static mode, boot flag, display time) and the dots written; no
// answer is awaited. Then the countdown (display time above 0), "操作完成" for
// 2000 ms, the port closed and the delivery check `TestOK`.
DownloadResult DownloadCharacters(SerialLink& link, Operator& op, DrawingSurface& surface,
                                  const TargetSet& targets, const CharacterDownload& download,
                                  const DownloadHooks& hooks = {});

}  // namespace zimu
