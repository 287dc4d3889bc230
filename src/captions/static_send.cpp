/*
 * Sends one static-mode caption and records it. After the port and text checks and target
 * resolution, one Transaction on the link covers the layout, encoding, size check and the writing
 * of the header and caption blocks. A refusal or a failed write returns before the mode texts or
 * files are touched. After the transaction's block closes, the text is marked sent, the parameters
 * are recorded and saved, and FinishCaptionSend is handed the link. A parameter file that cannot
 * be saved does not undo the send: its path goes into unsavedFiles.
 */
#include "captions/static_send.h"

#include "captions/caption_encoding.h"
#include "captions/static_layout.h"
#include "captions/static_params_file.h"
#include "fields/download_fields.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/caption_frames.h"

namespace zimu {

namespace {

// Milliseconds WriteCaptionBlocks waits between the header block and the caption block.
constexpr int kPauseAfterHeaderMs = 5;

}  // namespace

CaptionSendResult StaticSend(SerialLink& link, Operator& op, const TargetSet& targets,
                             ModeTexts& texts, const ProgramFolder& folder,
                             const StaticCaption& caption) {
    if (const std::optional<Refusal> refusal = CheckCaptionSendStart(link, caption.text)) {
        return RefusedSend(op, *refusal);
    }
    CaptionSendResult result;
    const std::optional<ResolvedTarget> target = ResolveSendTargets(op, targets);
    // Without a resolved target the untouched default result goes back, with nothing written.
    if (!target) {
        return result;
    }
    {
        // The transaction lives only in this block, so it ends before the bookkeeping below and
        // before FinishCaptionSend is given the link.
        Transaction transaction(link);
        if (!transaction.ok()) {
            result.status = OperationResult::portFailed(transaction.error());
            return result;
        }
        const StaticLayout layout =
            LayoutStaticText(caption.text, caption.mode, caption.params.lineSpacing);
        // Too many scan lines only warns; the send goes on.
        if (layout.tooManyScanLines) {
            op.message(ScanLineWarning(), QString(), Operator::Icon::Error);
        }
        // No laid-out text is a refusal; nothing has been written to the port yet.
        if (!layout.text) {
            return RefusedSend(op, Refusal{BufferRefusal(), QString(), Operator::Icon::Error});
        }
        // Blank lines take no dots, so only the encoded length shows that it fits its field.
        const QByteArray encoded = EncodeStaticText(*layout.text);
        if (const std::optional<Refusal> tooLong =
                CheckCaptionFitsFrame(encoded.size(), kMaxStaticCaptionBytes)) {
            return RefusedSend(op, *tooLong);
        }
        op.showBusyNotice(CaptionSendingNotice());

        const StaticCaptionBlocks blocks =
            StaticCaptionFrames(*target, CaptionFontByte(caption.mode), caption.params,
                                caption.boot, caption.displayTime, encoded);
        // The blocks go in this order, header first, with the pause between them.
        result.status = WriteCaptionBlocks(transaction, op, {blocks.header, blocks.caption},
                                           kPauseAfterHeaderMs);
        // A write that is not done leaves result.sent unset, and the mode texts and parameter file
        // as they were.
        if (!result.status.done()) {
            return result;
        }
    }
    result.sent = true;
    texts.markSent(caption.mode, caption.text);
    // The entry starts from the numeric params; a typed text replaces its number only when
    // non-empty, so the file keeps "0150" as typed rather than a reformatted number.
    StaticParamsEntry entry(caption.params);
    if (!caption.horizontalOffsetText.isEmpty()) {
        entry.horizontalOffsetText = caption.horizontalOffsetText;
    }
    if (!caption.verticalPositionText.isEmpty()) {
        entry.verticalPositionText = caption.verticalPositionText;
    }
    texts.recordStaticParams(caption.mode, entry);
    // A failed save is not a failed send: the path is collected for the caller to report.
    if (!SaveStaticParams(folder, caption.mode, entry)) {
        result.unsavedFiles << StaticParamsFile(folder, caption.mode);
    }
    FinishCaptionSend(link, op, targets, caption.displayTime, false, result);
    return result;
}

}  // namespace zimu
