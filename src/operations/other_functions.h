#pragma once

#include "operations/operation_result.h"
#include "protocol/switch_frames.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// The other-functions panel's device commands to the current targets. Each one
// resolves the targets first (a refusal has been shown then, and nothing is sent),
// writes its frame, waits until it has left, and shows "操作完成" for 1000 ms. No
// device answers these, so done means the bytes were written. A port that failed
// is shown by the link and ends as port failed, with no "操作完成"; so does a
// connection that a network server reset after the write or by the close.
// Frames: protocol/switch_frames.h.

// `SwitchFunction`: 0x13 00 code, queue in the same write. A code outside 8-17 is
// refused with nothing sent or shown.
OperationResult SwitchFunction(SerialLink& link, Operator& op, const TargetSet& targets, int code);
// `SwitchCaptions`: 0x19 off (0) or on (1), the queue as a second write.
OperationResult SwitchCaptions(SerialLink& link, Operator& op, const TargetSet& targets, bool on);
// `Reset`: restarts the targets with 0x15 05, the queue as a second write.
OperationResult Reset(SerialLink& link, Operator& op, const TargetSet& targets);

// The display-item and video-source choices: frame, then the queue, each waited
// out; "操作完成" is shown before the port closes.
OperationResult SetDisplayItems(SerialLink& link, Operator& op, const TargetSet& targets,
                                DisplayItems items);
// A source outside 0-7 is refused with nothing sent or shown.
OperationResult SetVideoSource(SerialLink& link, Operator& op, const TargetSet& targets,
                               int source);

QString OperationDoneNotice();  // "操作完成"
inline constexpr int kOperationDoneNoticeMs = 1000;

}  // namespace zimu
