#include "graphics/picture_download.h"

#include "graphics/download_fields.h"
#include "graphics/download_limits.h"
#include "graphics/download_preparation.h"
#include "graphics/picture_file.h"
#include "graphics/picture_header.h"
#include "link/serial_link.h"
#include "operator/operator.h"
#include "protocol/device_setup.h"

namespace zimu {

namespace {

constexpr int kPauseAfterOpenMs = 10;
constexpr int kPauseAfterHeaderMs = 10;
constexpr int kEchoTimeoutMs = 3000;

void show(Operator& op, const Refusal& refusal) {
    op.message(refusal.text, refusal.title, refusal.icon);
}

DownloadResult refused(DownloadResult result, Operator& op, const Refusal& refusal) {
    show(op, refusal);
    result.outcome = DownloadOutcome::Refused;
    result.message = refusal.text;
    return result;
}

// The header, then the dots with their check byte; true when the device echoed
// that check byte. A silent device is never a success, whatever the check byte is.
bool sendAndAwaitEcho(SerialLink& link, Operator& op, const QByteArray& header,
                      const DotMatrix& dots) {
    if (link.SendBytes(header) != SerialError::None) {
        return false;  // shown by the link
    }
    pauseMs(kPauseAfterHeaderMs);
    op.processEvents();
    const bool sent = link.SendBytes(dots.withCheck()) == SerialError::None;
    op.processEvents();
    if (!sent) {
        return false;
    }
    if (link.WaitReply(1, kEchoTimeoutMs) == QStringLiteral("Err")) {
        return false;
    }
    return static_cast<std::uint8_t>(link.ReplyBytes().at(0)) == dots.check;
}

}  // namespace

DownloadResult DownloadPicture(SerialLink& link, Operator& op, DrawingSurface& surface,
                               const TargetSet& targets, const PicturePanel& panel,
                               const DownloadHooks& hooks) {
    DownloadResult result;
    result.grayAdjustText = GrayAdjustTextForSending(panel.grayAdjustText);

    // Every field is read before the file dialog: a value that cannot be sent
    // stops the download before the operator has chosen anything.
    const PlacementForUse placement =
        PlacementFromFields(panel.horizontalOffsetText, panel.verticalPositionText);
    if (placement.refusal) {
        return refused(result, op, *placement.refusal);
    }
    for (const FieldValue& field :
         {HeightLimitForUse(panel.heightLimitText), GrayAdjustForUse(result.grayAdjustText)}) {
        if (!field.value) {
            return refused(result, op, FieldRefusal(field.message));
        }
    }

    surface.clear();
    const QString path = ChoosePictureFile(op);
    if (path.isEmpty()) {
        result.outcome = DownloadOutcome::Cancelled;
        return result;
    }
    PreparedPicture prepared =
        PreparePicture(surface, path, panel.heightLimitText, result.grayAdjustText);
    result.sizeLine = prepared.sizeLine;
    if (prepared.sizeLine.isEmpty()) {
        // No picture came out of the file: nothing was fitted, no size to show.
        return refused(result, op, *prepared.refusal);
    }
    if (hooks.showSizeLine) {
        hooks.showSizeLine(prepared.sizeLine);
    }
    op.showBusyNotice(QString::fromUtf16(kSendingNotice));
    if (prepared.refusal) {
        op.hideNotice();
        op.processEvents();
        return refused(result, op, *prepared.refusal);
    }
    result.dots = std::move(prepared.dots);

    // The empty-queue box must not sit under the busy notice.
    op.hideNotice();
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        result.outcome = DownloadOutcome::Refused;
        return result;
    }
    op.showBusyNotice(QString::fromUtf16(kSendingNotice));

    if (link.OpenPort() != SerialError::None) {
        op.hideNotice();
        result.outcome = DownloadOutcome::PortFailed;
        return result;
    }
    pauseMs(kPauseAfterOpenMs);
    const QByteArray header =
        PictureDownloadHeader(result.dots, *placement.placement, panel.colourIndex, *target);
    const bool echoed = sendAndAwaitEcho(link, op, header, result.dots);

    // The devices restart whatever the echo was: the new picture shows after it.
    RestartDevice(link, op);

    result.outcome = echoed ? DownloadOutcome::Succeeded : DownloadOutcome::Failed;
    result.message = QString::fromUtf16(echoed ? kDownloadSucceeded : kDownloadFailed);
    op.message(result.message, QString(), Operator::Icon::None);
    if (link.isOpen()) {
        link.ClosePort();
    }
    op.hideNotice();
    return result;
}

}  // namespace zimu
