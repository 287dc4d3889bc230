#include "graphics/character_download.h"

#include "graphics/download_fields.h"
#include "graphics/download_limits.h"
#include "graphics/download_preparation.h"
#include "link/serial_link.h"
#include "operator/operator.h"
#include "protocol/delivery_check.h"

namespace zimu {

namespace {

constexpr int kPauseAfterHeaderMs = 20;
constexpr int kFinishedNoticeMs = 2000;

DownloadResult refused(DownloadResult result, Operator& op, const Refusal& refusal) {
    op.message(refusal.text, refusal.title, refusal.icon);
    result.outcome = DownloadOutcome::Refused;
    result.message = refusal.text;
    return result;
}

// The values the header carries, or the first field's refusal.
struct CharacterValues {
    PicturePlacement placement;
    int dotSize = 0;
    int displayTime = 0;
    std::optional<Refusal> refusal;
};

CharacterValues readValues(const CharacterPanel& panel) {
    CharacterValues values;
    const PlacementForUse placement =
        PlacementFromFields(panel.horizontalOffsetText, panel.verticalPositionText);
    if (placement.refusal) {
        values.refusal = placement.refusal;
        return values;
    }
    values.placement = *placement.placement;
    const FieldValue dotSize = DotSizeForUse(panel.dotSizeText);
    if (!dotSize.value) {
        values.refusal = FieldRefusal(dotSize.message);
        return values;
    }
    values.dotSize = *dotSize.value;
    const FieldValue displayTime = DisplayTimeForUse(panel.displayTimeText);
    if (!displayTime.value) {
        values.refusal = FieldRefusal(displayTime.message);
        return values;
    }
    values.displayTime = *displayTime.value;
    return values;
}

}  // namespace

DownloadResult DownloadCharacters(SerialLink& link, Operator& op, DrawingSurface& surface,
                                  const TargetSet& targets, const CharacterPanel& panel,
                                  const DownloadHooks& hooks) {
    DownloadResult result;
    result.grayAdjustText = GrayAdjustTextForSending(panel.grayAdjustText);
    const CharacterValues values = readValues(panel);
    if (values.refusal) {
        return refused(result, op, *values.refusal);
    }

    if (link.OpenPort() != SerialError::None) {
        result.outcome = DownloadOutcome::PortFailed;
        return result;
    }
    op.showBusyNotice(QString::fromUtf16(kSendingNotice));
    GlyphSettings glyphs = panel.glyphs;
    glyphs.dotSize = values.dotSize;
    PreparedCharacters prepared = PrepareCharacters(surface, glyphs, panel.captionText);
    if (prepared.refusal) {
        op.hideNotice();
        result = refused(result, op, *prepared.refusal);
        op.processEvents();
        // Nothing was written; the port is not left open until some later close.
        link.ClosePort();
        return result;
    }
    result.dots = std::move(prepared.dots);

    // The empty-queue box must not sit under the busy notice.
    op.hideNotice();
    const std::optional<ResolvedTarget> target = ResolveTargets(targets, op);
    if (!target) {
        op.processEvents();
        link.ClosePort();
        result.outcome = DownloadOutcome::Refused;
        return result;
    }
    op.showBusyNotice(QString::fromUtf16(kSendingNotice));

    CharacterDownloadFields fields;
    fields.backgroundIndex = panel.backgroundIndex;
    fields.colourIndex = panel.colourIndex;
    fields.sendMode = panel.sendMode;
    fields.displayTime = values.displayTime;
    const QByteArray header =
        CharacterDownloadHeader(result.dots, values.placement, fields, *target);
    bool sent = link.SendBytes(header) == SerialError::None;
    if (sent) {
        pauseMs(kPauseAfterHeaderMs);
        sent = link.SendBytes(result.dots.withCheck()) == SerialError::None;
    }
    op.processEvents();
    if (!sent) {
        // The link has shown the line's failure; a delivery check would only repeat it.
        op.hideNotice();
        link.ClosePort();
        result.outcome = DownloadOutcome::Failed;
        return result;
    }

    op.processEvents();
    if (values.displayTime > 0) {
        result.countdownSeconds = values.displayTime;
        if (hooks.startCountdown) {
            hooks.startCountdown(values.displayTime);
        }
    }
    result.message = QString::fromUtf16(kOperationFinished);
    op.showNotice(result.message, kFinishedNoticeMs);
    op.processEvents();
    link.ClosePort();
    result.failedAddresses = TestOK(link, op, targets);
    result.outcome = DownloadOutcome::Succeeded;
    return result;
}

}  // namespace zimu
