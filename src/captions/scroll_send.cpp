/*
 * Sends captions in the scrolling modes. ScrollSend runs the opening checks and shows a busy
 * notice. It then either resolves the targets and sends the 0x22 caption (refresh or append), or
 * calls SaveBootScroll, which checks the length and then resolves the targets itself. Both paths
 * write three blocks through WriteCaptionBlocks. Only a done write marks the mode's text as sent
 * and goes on to FinishCaptionSend with scrolling true.
 */
#include "captions/scroll_send.h"

#include "captions/caption_encoding.h"
#include "fields/download_fields.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/caption_frames.h"

namespace zimu {

namespace {

// The pause between the header block and the length block of a scrolling caption.
constexpr int kPauseAfterHeaderMs = 20;

// The send checks keep both scrolling frames' lengths inside their 16-bit fields.
static_assert(kMaxBootCaptionBytes <= kMaxBootScrollCaptionBytes);
static_assert(2 * (kMaxScrollCharacters + 1) <= kMaxScrollCaptionBytes);

// `SaveBootScroll`: the boot caption 0x80 to the targets; refused when too long or
// when the targets cannot be resolved (their message shown).
OperationResult SaveBootScroll(SerialLink& link, Operator& op, const TargetSet& targets,
                               const QString& text, std::uint8_t font) {
    // The length is checked before the targets are resolved, so a caption that is too long shows
    // no skipped-rows warning.
    const QByteArray caption = EncodeScrollText(text);
    if (caption.size() > kMaxBootCaptionBytes) {
        const Refusal refusal = FieldRefusal(BootCaptionTooLongMessage());
        return RefusedSend(op, refusal).status;
    }
    const std::optional<ResolvedTarget> target = ResolveSendTargets(op, targets);
    if (!target) {
        return OperationResult::refused(QString());
    }
    Transaction transaction(link);
    const BootScrollBlocks blocks = BootScrollFrames(*target, font, caption);
    // A pause of 0, so the boot caption's three blocks go out back to back.
    const OperationResult written =
        WriteCaptionBlocks(transaction, op, {blocks.header, blocks.queue, blocks.payload}, 0);
    if (written.done()) {
        op.processEvents();
    }
    return written;
}

}  // namespace

QString BootCaptionTooLongMessage() {
    return QStringLiteral("输入的信息太长了");
}

QString ScrollCaptionTooLongMessage() {
    return QStringLiteral("超出范围，最多能发送%1个字符").arg(kMaxScrollCharacters);
}

// The caller has already resolved the target; the size check comes before the transaction opens,
// so a refusal writes nothing.
OperationResult SendScrollingCaption(SerialLink& link, Operator& op, const ResolvedTarget& target,
                                     const QString& text, bool append, std::uint8_t font) {
    const QByteArray caption = EncodeScrollText(text);
    if (const std::optional<Refusal> tooLong =
            CheckCaptionFitsFrame(caption.size(), kMaxScrollCaptionBytes)) {
        return RefusedSend(op, *tooLong).status;
    }
    Transaction transaction(link);
    const ScrollCaptionBlocks blocks = ScrollCaptionFrames(target, append, font, caption);
    return WriteCaptionBlocks(transaction, op, {blocks.header, blocks.length, blocks.caption},
                              kPauseAfterHeaderMs);
}

// Character count is checked only after the port and a present caption, and the busy notice comes
// only once all three checks have passed.
CaptionSendResult ScrollSend(SerialLink& link, Operator& op, const TargetSet& targets,
                             ModeTexts& texts, const ScrollCaption& caption) {
    if (const std::optional<Refusal> refusal = CheckCaptionSendStart(link, caption.text)) {
        return RefusedSend(op, *refusal);
    }
    if (!CheckScrollLength(caption.text)) {
        return RefusedSend(op, FieldRefusal(ScrollCaptionTooLongMessage()));
    }
    op.showBusyNotice(CaptionSendingNotice());

    const std::uint8_t font = CaptionFontByte(caption.mode);
    CaptionSendResult result;
    // The boot path is taken only for a refresh with boot set; an append with boot set still sends
    // the 0x22 append.
    if (caption.append || !caption.boot) {
        const std::optional<ResolvedTarget> target = ResolveSendTargets(op, targets);
        if (!target) {
            // The result stays refused with an empty message and sent false, because the
            // resolution has shown its own box.
            return result;
        }
        result.status = SendScrollingCaption(link, op, *target, caption.text, caption.append, font);
    } else {
        result.status = SaveBootScroll(link, op, targets, caption.text, font);
    }
    // Any outcome other than done leaves texts unchanged and skips the delivery check.
    if (!result.status.done()) {
        return result;
    }
    result.sent = true;
    // The text is marked sent before the delivery check, so it stays sent even when some targets
    // do not confirm.
    texts.markSent(caption.mode, caption.text);
    FinishCaptionSend(link, op, targets, caption.displayTime, true, result);
    return result;
}

}  // namespace zimu
