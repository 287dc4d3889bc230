/*
 * Takes a character download from the typed caption to a delivery check. The caption is first
 * checked for presence. Then, inside one Transaction, the caption is drawn and packed by
 * PrepareCharacters, the targets are resolved, and the header and the dots are written. Each
 * refusal or port failure on the way hides or skips the busy notice and returns from inside the
 * Transaction's block. The Transaction's block ends before TestOK runs, and TestOK's failed
 * addresses and status become the final result.
 */
#include "graphics/character_download.h"

#include "fields/download_fields.h"
#include "graphics/download_limits.h"
#include "graphics/download_preparation.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/delivery_check.h"
#include "operator/operator.h"

namespace zimu {

namespace {

// Wait between a successful header write and the write of the dots.
constexpr int kPauseAfterHeaderMs = 20;
// How long the closing "操作完成" notice stays up.
constexpr int kFinishedNoticeMs = 2000;

}  // namespace

// The hooks are optional: showDots gets the packed dots before the header is written, and
// startCountdown is called before the finished notice appears.
DownloadResult DownloadCharacters(SerialLink& link, Operator& op, DrawingSurface& surface,
                                  const TargetSet& targets, const CharacterDownload& download,
                                  const DownloadHooks& hooks) {
    DownloadResult result;
    // Nothing to draw: refused before the port is touched.
    if (const std::optional<Refusal> empty = CheckCaptionPresent(download.captionText)) {
        empty->show(op);
        result.status = OperationResult::refused(empty->text);
        return result;
    }
    {
        // This block scopes the Transaction, so it has ended before TestOK uses the same link for
        // the delivery check.
        Transaction transaction(link);
        if (!transaction.ok()) {
            result.status = OperationResult::portFailed(transaction.error());
            return result;
        }
        // The busy notice goes up before the caption is drawn, so it covers the rendering and the
        // limit check as well as the writes.
        op.showBusyNotice(QString::fromUtf16(kSendingNotice));
        PreparedCharacters prepared =
            PrepareCharacters(surface, download.glyphs, download.captionText);
        if (prepared.refusal) {
            op.hideNotice();
            prepared.refusal->show(op);
            result.status = OperationResult::refused(prepared.refusal->text);
            op.processEvents();
            // Nothing was written; the port is not left open until some later close.
            return result;
        }
        // The dots are kept in the result even if target resolution then refuses, so the preview
        // still gets what would have gone out.
        result.dots = std::move(prepared.dots);
        if (hooks.showDots) {
            hooks.showDots(result.dots);
        }

        // The notice announced at the start stays up while the frames go out.
        const TargetResolution resolution = ComputeTargetResolution(targets);
        if (!resolution.target) {
            // The empty-queue box must not sit under the busy notice.
            op.hideNotice();
            op.message(resolution.refusal, resolution.refusalTitle, Operator::Icon::Error);
            op.processEvents();
            // The refusal text stays empty because op.message has already shown the resolution's
            // own message.
            result.status = OperationResult::refused(QString());
            return result;
        }

        CharacterDownloadFields fields;
        fields.backgroundIndex = download.backgroundIndex;
        fields.colourIndex = download.colourIndex;
        fields.sendMode = download.sendMode;
        fields.displayTime = download.displayTime;
        // The dots are written only after the header went out without error, with
        // kPauseAfterHeaderMs between the two writes.
        if (transaction.send(CharacterDownloadHeader(result.dots, download.placement, fields,
                                                     *resolution.target)) == SerialError::None) {
            PauseMs(kPauseAfterHeaderMs);
            transaction.send(result.dots.withCheck());
        }
        result.sent = true;
        op.processEvents();
        // A single check covers both writes: a failure of the header or of the dots both end here.
        if (!transaction.ok()) {
            // The link has shown the line's failure; a delivery check would only repeat it.
            op.hideNotice();
            result.status = OperationResult::portFailed(transaction.error());
            return result;
        }

        op.processEvents();
        // A display time of 0 means no countdown, and countdownSeconds keeps its default 0.
        if (download.displayTime > 0) {
            result.countdownSeconds = download.displayTime;
            if (hooks.startCountdown) {
                hooks.startCountdown(download.displayTime);
            }
        }
        op.showNotice(QString::fromUtf16(kOperationFinished), kFinishedNoticeMs);
        op.processEvents();
    }
    // The delivery check runs on the link after the Transaction's block has ended, and its status
    // replaces everything set above.
    const DeliveryCheck delivery = TestOK(link, op, targets);
    result.failedAddresses = delivery.failed;
    result.status = delivery.status;
    // Whatever status TestOK returned, its message is replaced by "操作完成", the notice the download
    // ended with.
    result.status.message = QString::fromUtf16(kOperationFinished);
    return result;
}

}  // namespace zimu
