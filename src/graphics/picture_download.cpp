#include "graphics/picture_download.h"

#include "graphics/download_answers.h"
#include "graphics/download_limits.h"
#include "graphics/download_preparation.h"
#include "graphics/download_restart.h"
#include "graphics/picture_file.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/picture_frames.h"

namespace zimu {

namespace {

constexpr int kPauseAfterOpenMs = 10;
constexpr int kPauseAfterHeaderMs = 10;

DownloadResult Refused(DownloadResult result, Operator& op, const Refusal& refusal) {
    refusal.show(op);
    result.status = OperationResult::refused(refusal.text);
    return result;
}

// Every target that answered echoed the check byte. The echoes of a broadcast or a
// queue come together, one byte each.
bool EveryEchoMatches(const QByteArray& echoes, const DotMatrix& dots) {
    for (const char echo : echoes) {
        if (!IsPictureEcho(QByteArray(1, echo), dots)) {
            return false;
        }
    }
    return !echoes.isEmpty();
}

// The header, then the dots with their check byte, then the targets' echoes of the
// check byte. A silent device is never a success, whatever the check byte is.
OperationResult SendAndAwaitEcho(Transaction& transaction, Operator& op, const QByteArray& header,
                                 const DotMatrix& dots, const ResolvedTarget& target) {
    const QString failed = QString::fromUtf16(kDownloadFailed);
    if (transaction.send(header) != SerialError::None) {
        return OperationResult::portFailed(transaction.error());  // shown by the link
    }
    PauseMs(kPauseAfterHeaderMs);
    op.processEvents();
    transaction.send(dots.withCheck());
    op.processEvents();
    if (!transaction.ok()) {
        return OperationResult::portFailed(transaction.error());
    }
    const std::optional<QByteArray> echoes =
        AwaitAnswers(transaction, DevicesThatAnswer(target), kPictureEchoTimeoutMs);
    if (!echoes) {
        return OperationResult::noAnswer(failed);
    }
    return EveryEchoMatches(*echoes, dots)
               ? OperationResult::ok(QString::fromUtf16(kDownloadSucceeded))
               : OperationResult::wrongAnswer(failed);
}

}  // namespace

DownloadResult DownloadPicture(SerialLink& link, Operator& op, DrawingSurface& surface,
                               const TargetSet& targets, const PictureValues& values,
                               const DownloadHooks& hooks) {
    DownloadResult result;
    surface.clear();
    const QString path = ChoosePictureFile(op, hooks.pictureFolder);
    if (path.isEmpty()) {
        result.status = OperationResult::cancelled();
        return result;
    }
    PreparedPicture prepared = PreparePicture(surface, path, values.fit);
    result.sizeLine = prepared.sizeLine;
    if (prepared.sizeLine.isEmpty()) {
        // No picture came out of the file: nothing was fitted, no size to show.
        return Refused(result, op, *prepared.refusal);
    }
    if (hooks.showSizeLine) {
        hooks.showSizeLine(prepared.sizeLine);
    }
    op.showBusyNotice(QString::fromUtf16(kSendingNotice));
    if (prepared.refusal) {
        op.hideNotice();
        op.processEvents();
        return Refused(result, op, *prepared.refusal);
    }
    result.dots = std::move(prepared.dots);
    if (hooks.showDots) {
        hooks.showDots(result.dots);
    }

    const TargetResolution resolution = ComputeTargetResolution(targets);
    if (!resolution.target) {
        // The empty-queue box must not sit under the busy notice.
        op.hideNotice();
        op.message(resolution.refusal, resolution.refusalTitle, Operator::Icon::Error);
        result.status = OperationResult::refused(QString());
        return result;
    }

    OperationResult sent;
    {
        Transaction transaction(link);
        if (!transaction.ok()) {
            op.hideNotice();
            result.status = OperationResult::portFailed(transaction.error());
            return result;
        }
        PauseMs(kPauseAfterOpenMs);
        const QByteArray header = PictureDownloadHeader(result.dots, values.placement,
                                                        values.colourIndex, *resolution.target);
        sent = SendAndAwaitEcho(transaction, op, header, result.dots, *resolution.target);
        result.sent = true;

        // The targets restart whatever the echo was: the new picture shows after it. A
        // line that failed under the download (shown already) would only fail again.
        if (transaction.ok()) {
            // A restart that fails shows why; the download's result is the echo's.
            static_cast<void>(RestartDownloadTargets(link, op, *resolution.target));
        }

        if (sent.message.isEmpty()) {
            sent.message = QString::fromUtf16(kDownloadFailed);
        }
        op.message(sent.message, QString(), Operator::Icon::None);
    }
    op.hideNotice();
    result.status = sent;
    return result;
}

}  // namespace zimu
