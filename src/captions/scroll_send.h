#pragma once

#include <QString>

#include <cstdint>

#include "captions/caption_send.h"
#include "captions/mode_texts.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// What "刷新发送" / "追加发送" send in the scrolling modes, as values.
struct ScrollCaption {
    QString text;         // the editor's text as typed, normalised (NormaliseCaptionText)
    int mode = 0;         // 0 "滚动—大号字", 1 "滚动—小号字"
    bool append = false;  // "追加发送"
    bool boot = false;    // "并保存为开机信息": refresh becomes "保存为开机" (0x80)
    int displayTime = 0;  // "秒后自动关闭", 0-60000 s; 0: none
};

// The send handler of the scrolling modes, in this order: the port chosen ("串口关闭，
// 先选择串口"), a caption present ("输入信息不能为空"), at most 2000 characters ("超出
// 范围，最多能发送2000个字符"), "正在发送 …"; then the boot caption 0x80 (refresh with
// boot: at most 4000 bytes, "输入的信息太长了") or the scrolling caption 0x22, both
// ending with "操作完成" for 2000 ms. After a send the mode's slot of texts holds the
// text and counts as sent; then `TestOK` and the display time 0x24 (K = 1).
// Refusals send nothing and leave texts as they were.
CaptionSendResult ScrollSend(SerialLink& link, Operator& op, const TargetSet& targets,
                             ModeTexts& texts, const ScrollCaption& caption);

// SendScrollingCaption (`GDFS_ZK`): the scrolling caption 0x22 (refresh or append) in the given
// font to a resolved target in a transaction of its own, then "操作完成" for 2000 ms.
OperationResult SendScrollingCaption(SerialLink& link, Operator& op, const ResolvedTarget& target,
                                     const QString& text, bool append, std::uint8_t font);

// The longest boot caption, in encoded bytes.
inline constexpr int kMaxBootCaptionBytes = 4000;
QString BootCaptionTooLongMessage();  // "输入的信息太长了", title "错误"
QString ScrollCaptionTooLongMessage();  // "超出范围，最多能发送2000个字符", title "错误"

}  // namespace zimu
