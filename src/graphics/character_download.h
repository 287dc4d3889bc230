#pragma once

#include <QString>

#include "graphics/caption_picture.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"
#include "graphics/picture_header.h"
#include "link/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// What "<< 字符下载" reads from the window: the caption and its glyph settings,
// the placement and appearance fields, the display time and the send mode.
struct CharacterPanel {
    QString captionText;                                   // `RichTextBox4` as typed (horizontal)
    GlyphSettings glyphs;                                  // dotSize is taken from dotSizeText
    QString dotSizeText = QStringLiteral("32");            // "字符点阵" `Text12`
    QString horizontalOffsetText = QStringLiteral("1");    // "水平偏移" `Text22`
    QString verticalPositionText = QStringLiteral("470");  // "垂直位移" `Text9`
    QString grayAdjustText = QStringLiteral("50");  // "灰度调整" `Text23` (set to "0" when empty)
    QString displayTimeText = QStringLiteral("0");  // "显示时间" `Text15`
    int colourIndex = 1;                            // "图片黑/白" `Combo27`
    int backgroundIndex = 6;                        // `Combo13`, 0-7
    int sendMode = kSendModeStaticBoot;             // `Combo8`: 4 temporary, 5 boot
};

// "<< 字符下载" (`Command31`) in one step: the fields are read as at the moment of
// sending (a refusal shows the field's message; the port is not touched), the
// port is opened, the caption drawn and its limits checked, the dots packed
// without rounding, the targets resolved, the header (static mode, boot flag,
// display time) and the dots written; no answer is awaited. Then the countdown
// (display time above 0), "操作完成" for 2000 ms, the port closed and the delivery
// check `TestOK`.
DownloadResult DownloadCharacters(SerialLink& link, Operator& op, DrawingSurface& surface,
                                  const TargetSet& targets, const CharacterPanel& panel,
                                  const DownloadHooks& hooks = {});

}  // namespace zimu
