/*
 * Sends the other-functions commands, none of which the device answers, so success only means the
 * bytes left without a link error. Each public function validates its own number, resolves the
 * targets (which shows any refusal), and builds a frame with its queue. It then hands these to
 * WriteAndNotify. That helper writes the frame, then the queue when there is one, waits until
 * everything has left, checks the line, and closes the transaction, returning port failed at the
 * first error. The notice is shown either just before the close or after the transaction's scope
 * ends, and the result carries the notice text as its message.
 */
#include "operations/other_functions.h"

#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/resolve_targets.h"
#include "operator/operator.h"

namespace zimu {

namespace {

// Frame, then the queue when there is one, each waited out. The notice comes
// before the port closes (the display-item and video-source choices) or after it.
enum class NoticeAt { BeforeClose, AfterClose };

OperationResult WriteAndNotify(SerialLink& link, Operator& op, const FrameAndQueue& frame,
                               bool waitEachWrite, NoticeAt noticeAt) {
    {
        Transaction transaction(link);
        // The send's own result is not looked at; errors from the frame and the queue are checked
        // together below.
        transaction.send(frame.frame);
        // With waitEachWrite the frame must have left before the queue is written, but only when
        // the frame's send succeeded.
        if (waitEachWrite && transaction.ok()) {
            link.WaitSent();
        }
        // An empty queue, as SwitchFunction passes, skips the second write entirely.
        if (!frame.queue.isEmpty()) {
            transaction.send(frame.queue);
        }
        if (!transaction.ok()) {  // shown by the link
            return OperationResult::portFailed(transaction.error());
        }
        // Everything must have left the port before the line check, or a reset caused by these
        // bytes could go unseen.
        link.WaitSent();
        // No answer confirms these bytes: a connection the server reset is all we
        // can learn, now and once more when the port closes.
        if (transaction.checkLine() != SerialError::None) {  // shown by the link
            return OperationResult::portFailed(transaction.error());
        }
        if (noticeAt == NoticeAt::BeforeClose) {
            op.showNotice(OperationDoneNotice(), kOperationDoneNoticeMs);
        }
        // Closing explicitly here, rather than at the end of the scope, lets a close error become
        // port failed before the AfterClose notice is shown.
        transaction.close();
        if (!transaction.ok()) {  // shown by the link
            return OperationResult::portFailed(transaction.error());
        }
    }
    if (noticeAt == NoticeAt::AfterClose) {
        op.showNotice(OperationDoneNotice(), kOperationDoneNoticeMs);
    }
    // Success carries the notice text, so a caller without the notice box still has it.
    return OperationResult::ok(OperationDoneNotice());
}

}  // namespace

// One source for the notice text, used both for the box and for the successful result's message.
QString OperationDoneNotice() {
    return QStringLiteral("操作完成");
}

OperationResult SwitchFunction(SerialLink& link, Operator& op, const TargetSet& targets, int code) {
    // The code is checked before the targets are resolved, so an out-of-range code shows no
    // resolution warning or refusal.
    if (code < kFirstSwitchCode || code > kLastSwitchCode) {
        return OperationResult::refused(QString());
    }
    // ResolveTargets shows its own warning and refusal, so the refusal here has an empty message
    // to avoid a second box.
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        return OperationResult::refused(QString());
    }
    // Frame and queue in one buffer.
    return WriteAndNotify(link, op, {*FunctionSwitchFrame(*target, code), QByteArray()}, false,
                          NoticeAt::AfterClose);
}

OperationResult SwitchCaptions(SerialLink& link, Operator& op, const TargetSet& targets, bool on) {
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        return OperationResult::refused(QString());
    }
    return WriteAndNotify(link, op, CaptionsSwitchFrame(*target, on), false, NoticeAt::AfterClose);
}

OperationResult Reset(SerialLink& link, Operator& op, const TargetSet& targets) {
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        return OperationResult::refused(QString());
    }
    return WriteAndNotify(link, op, TargetedRestartFrame(*target), false, NoticeAt::AfterClose);
}

OperationResult SetDisplayItems(SerialLink& link, Operator& op, const TargetSet& targets,
                                DisplayItems items) {
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        return OperationResult::refused(QString());
    }
    // The display-item choice waits for the frame before the queue and shows the notice while the
    // port is still open.
    return WriteAndNotify(link, op, DisplayItemsFrame(*target, items), true, NoticeAt::BeforeClose);
}

OperationResult SetVideoSource(SerialLink& link, Operator& op, const TargetSet& targets,
                               int source) {
    // Valid sources are 0 through kVideoSources minus 1, checked before any target resolution so
    // nothing is shown for a bad one.
    if (source < 0 || source >= kVideoSources) {
        return OperationResult::refused(QString());
    }
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        return OperationResult::refused(QString());
    }
    return WriteAndNotify(link, op, *VideoSourceFrame(*target, source), true,
                          NoticeAt::BeforeClose);
}

}  // namespace zimu
