#include "captions/scroll_send.h"

#include "captions/caption_encoding.h"
#include "fields/download_fields.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/caption_frames.h"

namespace zimu {

namespace {

constexpr int kPauseAfterHeaderMs = 20;

// `SaveBootScroll`: the boot caption 0x80 to the targets; refused when too long or
// when the targets cannot be resolved (their message shown).
OperationResult SaveBootScroll(SerialLink& link, Operator& op, const TargetSet& targets,
                               const QString& text, std::uint8_t font) {
    const QByteArray caption = EncodeScrollText(text);
    if (caption.size() > kMaxBootCaptionBytes) {
        const Refusal refusal = fieldRefusal(bootCaptionTooLongMessage());
        return refusedSend(op, refusal).status;
    }
    const std::optional<ResolvedTarget> target = resolveSendTargets(op, targets);
    if (!target) {
        return OperationResult::refused(QString());
    }
    Transaction transaction(link);
    const BootScrollBlocks blocks = BootScrollFrames(*target, font, caption);
    const OperationResult written =
        writeCaptionBlocks(transaction, op, {blocks.header, blocks.queue, blocks.payload}, 0);
    if (written.done()) {
        op.processEvents();
    }
    return written;
}

}  // namespace

QString bootCaptionTooLongMessage() {
    return QStringLiteral("输入的信息太长了");
}

QString scrollCaptionTooLongMessage() {
    return QStringLiteral("超出范围，最多能发送%1个字符").arg(kMaxScrollCharacters);
}

OperationResult SendScrollingCaption(SerialLink& link, Operator& op, const ResolvedTarget& target,
                                     const QString& text, bool append, std::uint8_t font) {
    Transaction transaction(link);
    const ScrollCaptionBlocks blocks =
        ScrollCaptionFrames(target, append, font, EncodeScrollText(text));
    return writeCaptionBlocks(transaction, op, {blocks.header, blocks.length, blocks.caption},
                              kPauseAfterHeaderMs);
}

CaptionSendResult ScrollSend(SerialLink& link, Operator& op, const TargetSet& targets,
                             ModeTexts& texts, const ScrollCaption& caption) {
    if (const std::optional<Refusal> refusal = checkCaptionSendStart(link, caption.text)) {
        return refusedSend(op, *refusal);
    }
    if (!CheckScrollLength(caption.text)) {
        return refusedSend(op, fieldRefusal(scrollCaptionTooLongMessage()));
    }
    op.showBusyNotice(captionSendingNotice());

    const std::uint8_t font = captionFontByte(caption.mode);
    CaptionSendResult result;
    if (caption.append || !caption.boot) {
        const std::optional<ResolvedTarget> target = resolveSendTargets(op, targets);
        if (!target) {
            return result;
        }
        result.status = SendScrollingCaption(link, op, *target, caption.text, caption.append, font);
    } else {
        result.status = SaveBootScroll(link, op, targets, caption.text, font);
    }
    if (!result.status.done()) {
        return result;
    }
    result.sent = true;
    texts.markSent(caption.mode, caption.text);
    finishCaptionSend(link, op, targets, caption.displayTime, true, result);
    return result;
}

}  // namespace zimu
