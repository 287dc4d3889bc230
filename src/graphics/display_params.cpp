#include "graphics/display_params.h"

#include "graphics/download_limits.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/resolve_targets.h"
#include "operator/operator.h"

namespace zimu {

namespace {

constexpr int kFinishedNoticeMs = 1000;

}  // namespace

OperationResult SendDisplayParams(SerialLink& link, Operator& op, const TargetSet& targets,
                                  const DisplayParams& params) {
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        return OperationResult::refused(QString());
    }
    const DisplayParamsFrame frame = DisplayParamsFrameFor(params, *target);
    {
        Transaction transaction(link);
        if (transaction.send(frame.frame) == SerialError::None) {
            link.WaitSent();
            if (!frame.queue.isEmpty() && transaction.send(frame.queue) == SerialError::None) {
                link.WaitSent();
            }
        }
        // No answer confirms these bytes: a connection the server reset is all we
        // can learn, after the write and when the port closes.
        transaction.checkLine();
        transaction.close();
        if (!transaction.ok()) {  // shown by the link
            return OperationResult::portFailed(transaction.error());
        }
    }
    const QString finished = QString::fromUtf16(kOperationFinished);
    op.showNotice(finished, kFinishedNoticeMs);
    return OperationResult::ok(finished);
}

}  // namespace zimu
