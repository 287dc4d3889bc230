/*
 * Gathers the steps that every caption send shares: the opening refusals (port chosen, caption
 * present, frame size), showing a refusal as a result, resolving the targets, writing a caption's
 * blocks, and the closing delivery check and display time. A send handler runs
 * CheckCaptionSendStart, then ResolveSendTargets, then WriteCaptionBlocks on an open Transaction,
 * and after a done write FinishCaptionSend, which fills the CaptionSendResult it is given. Every
 * notice and box goes through op, and each refusal or port failure hides the notice first so a
 * busy notice does not stay up.
 */
#include "captions/caption_send.h"

#include "fields/download_fields.h"
#include "link/serial_error.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/delivery_check.h"
#include "operator/operator.h"
#include "protocol/caption_frames.h"

namespace zimu {

namespace {

// Pauses in milliseconds around the display-time frame: this one before its targets are resolved
// again, the next before its own transaction opens.
constexpr int kPauseBeforeDisplayTimeMs = 100;
constexpr int kPauseBeforeDisplayTimeOpenMs = 20;

}  // namespace

QString PortClosedMessage() {
    // The link's own text for a port list at "关闭".
    return SerialErrorMessage(static_cast<int>(SerialError::PortClosed), QString());
}

QString CaptionSendingNotice() {
    return QStringLiteral("正在发送 …");
}

QString CaptionSentNotice() {
    return QStringLiteral("操作完成");
}

// An empty device path is what counts as no port chosen; the refusal carries the link's own
// closed-port text.
std::optional<Refusal> CheckPortChosen(const SerialLink& link) {
    if (link.devicePath().isEmpty()) {
        return FieldRefusal(PortClosedMessage());
    }
    return std::nullopt;
}

QString CaptionBeyondFrameMessage(qsizetype captionBytes, qsizetype maxBytes) {
    return QStringLiteral(
               "字幕编码后共有%1字节，超出一次最多能发送的%2字节，请减少输入的字符或空行")
        .arg(captionBytes)
        .arg(maxBytes);
}

// Equal sizes pass: 4000 bytes against a maximum of 4000 gives nothing, while 4001 gives the
// refusal naming 4001 and 4000, with no title.
std::optional<Refusal> CheckCaptionFitsFrame(qsizetype captionBytes, qsizetype maxBytes) {
    if (captionBytes <= maxBytes) {
        return std::nullopt;
    }
    return Refusal{CaptionBeyondFrameMessage(captionBytes, maxBytes), QString(),
                   Operator::Icon::Error};
}

// The port is checked first, so a closed port is reported even when the caption is empty as well.
std::optional<Refusal> CheckCaptionSendStart(const SerialLink& link, const QString& text) {
    if (std::optional<Refusal> closed = CheckPortChosen(link)) {
        return closed;
    }
    return CheckCaptionPresent(text);
}

// The result keeps sent false and holds the refusal's text as its message, so the caller knows
// which box was shown.
CaptionSendResult RefusedSend(Operator& op, const Refusal& refusal) {
    op.hideNotice();
    refusal.show(op);
    CaptionSendResult result;
    result.status = OperationResult::refused(refusal.text);
    return result;
}

// The skipped-rows warning comes before any refusal, so a send whose targets all fail can show two
// boxes in that order; the resolution's target is returned as it is.
std::optional<ResolvedTarget> ResolveSendTargets(Operator& op, const TargetSet& targets,
                                                 bool warnSkippedRows) {
    const TargetResolution resolution = ComputeTargetResolution(targets);
    if (warnSkippedRows && !resolution.warning.isEmpty()) {
        op.message(resolution.warning, QString(), Operator::Icon::Warning);
    }
    if (!resolution.target) {
        op.hideNotice();
        op.message(resolution.refusal, resolution.refusalTitle, Operator::Icon::Error);
    }
    return resolution.target;
}

// The loop stops at the first failed write, and a transaction that never opened runs no block at
// all. The pause falls only before index 1, even when that block is empty; with header, length and
// caption blocks and 20 ms, that is header, 20 ms, length, caption.
OperationResult WriteCaptionBlocks(Transaction& transaction, Operator& op,
                                   const QList<QByteArray>& blocks, int pauseAfterFirstMs) {
    for (qsizetype i = 0; i < blocks.size() && transaction.ok(); ++i) {
        if (i == 1) {
            PauseMs(pauseAfterFirstMs);
        }
        if (!blocks[i].isEmpty()) {
            transaction.send(blocks[i]);
        }
    }
    if (!transaction.ok()) {
        op.hideNotice();
        return OperationResult::portFailed(transaction.error());
    }
    // The sent notice comes only after every block has gone out.
    op.showNotice(CaptionSentNotice(), kCaptionSentNoticeMs);
    return OperationResult::ok();
}

OperationResult SendDisplayTime(SerialLink& link, Operator& op, const TargetSet& targets,
                                int seconds, bool scrolling) {
    // A display time of 0 or less sends nothing and counts as done, so no countdown is set for it.
    if (seconds <= 0) {
        return OperationResult::ok();
    }
    PauseMs(kPauseBeforeDisplayTimeMs);
    // The caption's own resolution has said the skipped rows already.
    const std::optional<ResolvedTarget> target = ResolveSendTargets(op, targets, false);
    if (!target) {
        // The message is empty because ResolveSendTargets has already shown its own box.
        return OperationResult::refused(QString());
    }
    PauseMs(kPauseBeforeDisplayTimeOpenMs);
    Transaction transaction(link);
    if (!transaction.ok()) {
        return OperationResult::portFailed(transaction.error());
    }
    // Any error other than None from the send counts as a port failure.
    if (transaction.send(DisplayTimeFrame(*target, seconds, scrolling)) != SerialError::None) {
        return OperationResult::portFailed(transaction.error());
    }
    // Waits for the frame to leave before reporting done.
    link.WaitSent();
    return OperationResult::ok();
}

// Delivery status first, then the display time: a refused display time leaves the delivery status
// in place, while a port failure replaces it. With displayTime 30 and a done frame,
// countdownSeconds becomes 30; with 0 it stays 0.
void FinishCaptionSend(SerialLink& link, Operator& op, const TargetSet& targets, int displayTime,
                       bool scrolling, CaptionSendResult& result) {
    const DeliveryCheck delivery = TestOK(link, op, targets);
    result.failedAddresses = delivery.failed;
    result.status = delivery.status;
    result.status.message = CaptionSentNotice();
    const OperationResult time = SendDisplayTime(link, op, targets, displayTime, scrolling);
    if (time.done() && displayTime > 0) {
        result.countdownSeconds = displayTime;
    }
    if (time.outcome == Outcome::PortFailed) {
        result.status = time;
    }
}

}  // namespace zimu
