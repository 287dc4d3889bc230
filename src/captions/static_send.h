#pragma once

#include <QString>

#include "captions/caption_send.h"
#include "captions/mode_texts.h"
#include "protocol/caption_frames.h"
#include "protocol/targets.h"
#include "settings/program_folder.h"

namespace zimu {

class Operator;
class SerialLink;

// What "刷新发送" sends in the static modes, as values.
struct StaticCaption {
    QString text;  // the editor's text as typed, normalised (NormaliseCaptionText)
    int mode = 2;  // 2 "静止—大号字", 3 "静止—小号字"
    StaticCaptionParams params;
    // "水平偏移" and "垂直位置" as typed ("5.6", "0150"), kept so in the parameter
    // file; empty: the numbers of params.
    QString horizontalOffsetText;
    QString verticalPositionText;
    bool boot = false;    // "并保存为开机信息": the device keeps it as its boot caption
    int displayTime = 0;  // "秒后自动关闭", 0-60000 s; 0: none
};

// The send handler of the static modes, in this order: the port chosen ("串口关闭，
// 先选择串口"), a caption present ("输入信息不能为空"), the targets, the port opened,
// the layout (more than 480 scan lines: a warning, the send goes on; more dots than
// the device's buffer: refused), "正在发送 …", the static caption 0x23 (header,
// 5 ms, caption) and "操作完成" for 2000 ms. After a send the mode's slot of texts
// holds the text as typed, counts as sent and keeps params, and the mode's
// parameter file is rewritten in folder (when it cannot be, its path is in
// unsavedFiles); then `TestOK` and the display time 0x24 (K = 0). Refusals send nothing and leave
// texts and files as they were.
CaptionSendResult StaticSend(SerialLink& link, Operator& op, const TargetSet& targets,
                             ModeTexts& texts, const ProgramFolder& folder,
                             const StaticCaption& caption);

}  // namespace zimu
