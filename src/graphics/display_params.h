#pragma once

#include "operations/operation_result.h"
#include "protocol/logo_frames.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// "修改并保存显示参数" (`Command14`) and "单独修改以上参数" (`Command2(0)`): the
// position and look of what the targets show, without the picture. The targets are
// resolved (a refusal has been shown then, nothing is sent); the 0x8B frame is
// written and waited out, then the queue as a second write, waited out too; the
// port is closed and "操作完成" shown for 1000 ms. The device does not answer and
// no delivery check follows. A failed port is shown by the link, with no notice.
[[nodiscard]] OperationResult SendDisplayParams(SerialLink& link, Operator& op,
                                                const TargetSet& targets,
                                                const DisplayParams& params);

}  // namespace zimu
