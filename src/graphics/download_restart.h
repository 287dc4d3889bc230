#pragma once

#include "operations/operation_result.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// The restart after a picture download, so that the targets show the new picture.
// One address or a queue restart alone (5A 5B A 15 05 N, then the queue; nothing is
// answered), so the other devices on the line keep what they show. A broadcast
// restarts every device (5A 5B FF E5) and awaits the acknowledgement: one 0x88, or
// the answers of several devices that came together (whatever they make on the
// line). Silence or a single other byte shows "通信错误！". The download's own result
// does not depend on it.
OperationResult RestartDownloadTargets(SerialLink& link, Operator& op,
                                       const ResolvedTarget& target);

}  // namespace zimu
