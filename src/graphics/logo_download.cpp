/*
 * Turns the QR and logo panel's values into one logo download. PrepareLogo makes or takes a
 * picture, fits it onto the shared drawing surface, checks the device limits and packs the dots.
 * DownloadLogo wraps that with the file choice, the notices, target resolution, one serial
 * transaction, the delivery check and a restart. The dots sent are the ones packed from the
 * surface, so the surface must not be redrawn between packing and sending.
 */
#include "graphics/logo_download.h"

#include <array>

#include "graphics/download_limits.h"
#include "graphics/download_preparation.h"
#include "graphics/fit_picture.h"
#include "graphics/ink_threshold.h"
#include "graphics/pack_dots.h"
#include "graphics/picture_file.h"
#include "graphics/qr_picture.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/delivery_check.h"
#include "operations/device_setup.h"
#include "operator/operator.h"
#include "preview/device_drawing.h"
#include "protocol/logo_frames.h"

namespace zimu {

namespace {

// The dot limit is tighter than the two side limits together: 600 by 500 passes both side checks,
// but its 300,000 dots exceed 265,216.
constexpr int kMaxWidth = 896;
constexpr int kMaxHeight = 560;
constexpr int kMaxDots = 265216;
constexpr int kPauseAfterOpenMs = 10;
constexpr int kPauseAfterHeaderMs = 10;
constexpr int kFinishedNoticeMs = 2000;

// Only SurfaceFailed gets the error box. NoPicture and InvalidLimits both become the refusal that
// names the unusable file.
Refusal FitRefusal(FitOutcome outcome, const QString& path) {
    if (outcome == FitOutcome::SurfaceFailed) {
        return Refusal{QString::fromUtf16(kSurfaceErrorText),
                       QString::fromUtf16(kSurfaceErrorTitle), Operator::Icon::Error};
    }
    return FieldRefusal(UnusablePictureText(path));
}

}  // namespace

// makesQrCode also requires the QR button, so it must be tested before the plain button test, or a
// QR code in its own mode would send 0.
std::uint8_t LogoLook(const LogoDownload& download) {
    // A QR code in its own mode is always black on white; anything else carries the
    // panel's look, except the QR button outside that mode, which sends 0.
    if (download.makesQrCode()) {
        return kQrCodeLook;
    }
    if (download.button == LogoButton::QrCode) {
        return 0;
    }
    return LookByte(download.values.backgroundIndex, download.values.brightnessIndex);
}

bool LogoDownload::makesQrCode() const {
    return button == LogoButton::QrCode && sendMode == kSendModeQrLogo;
}

std::optional<QString> CheckLogoLimits(int width, int height) {
    if (width > kMaxWidth) {
        return QStringLiteral("图片的宽度不能大于896像素");
    }
    if (height > kMaxHeight) {
        return QStringLiteral("图片的高度不能大于560线");
    }
    if (static_cast<qint64>(width) * height > kMaxDots) {
        return QStringLiteral("这张图片太大了，图片的最大像素不能大于265216像素");
    }
    return std::nullopt;
}

PreparedLogo PrepareLogo(DrawingSurface& surface, const LogoDownload& download,
                         const QString& pictureFile) {
    PreparedLogo prepared;
    const QrLogoValues& values = download.values;
    surface.clear();
    std::optional<TitleBand> title;
    QString path = pictureFile;
    // In QR mode pictureFile is ignored: the made picture at qrPicturePath is fitted instead, with
    // the title band above it. A refusal from MakeQrPicture returns before anything is fitted.
    if (download.makesQrCode()) {
        if (const std::optional<Refusal> refusal =
                MakeQrPicture(download.qrText, values.pictureHeight, download.qrPicturePath)) {
            prepared.refusal = refusal;
            return prepared;
        }
        surface.clear();
        path = download.qrPicturePath;
        title = TitleBand{download.titleText, download.titleLines, download.fontFamily,
                          values.textSize};
    }
    const FitOutcome outcome =
        FitPicture(surface, path, values.pictureHeight, kDownloadWidthCap, title);
    if (outcome != FitOutcome::Fitted) {
        prepared.refusal = FitRefusal(outcome, path);
        return prepared;
    }
    // The limits see the surface including its title rows. For a 500-row QR code with a two-line
    // title, top is 2 × 17 + 8 = 42, so the rows are 500 + 42 + 8 = 550, which is under 560.
    if (const std::optional<QString> limit =
            CheckLogoLimits(surface.pixelWidth(), surface.height())) {
        prepared.refusal = PlainRefusal(*limit);
        prepared.refusedByLimits = true;
        return prepared;
    }
    // The QR button keeps the QR threshold even when it sends a chosen file. At T = 0 that is
    // 0xD75FFF against the logo's 0xD64000.
    const InkThreshold threshold = download.button == LogoButton::QrCode
                                       ? QrInkThreshold(values.grayThreshold)
                                       : LogoInkThreshold(values.grayThreshold);
    // The logical width is rounded up to a multiple of 16, so 250 columns are sent as 256.
    prepared.dots = PackDots(surface, threshold, WidthRounding::To16);
    return prepared;
}

DownloadResult DownloadLogo(SerialLink& link, Operator& op, DrawingSurface& surface,
                            const TargetSet& targets, const LogoDownload& download,
                            const DownloadHooks& hooks) {
    DownloadResult result;
    surface.clear();
    QString file;
    // Only the logo path asks for a file. Cancelling returns before anything is prepared or sent.
    if (!download.makesQrCode()) {
        file = ChoosePictureFile(op, hooks.pictureFolder);
        if (file.isEmpty()) {
            result.status = OperationResult::cancelled();
            return result;
        }
    }
    PreparedLogo prepared = PrepareLogo(surface, download, file);
    // Refusals other than the limit one are shown before the busy notice. The limit refusal waits
    // until the notice is up, and the notice is then hidden before its box appears.
    if (prepared.refusal && !prepared.refusedByLimits) {
        prepared.refusal->show(op);
        result.status = OperationResult::refused(prepared.refusal->text);
        return result;
    }
    op.processEvents();
    op.showBusyNotice(QString::fromUtf16(kSendingNotice));
    if (prepared.refusal) {
        op.hideNotice();
        op.processEvents();
        prepared.refusal->show(op);
        result.status = OperationResult::refused(prepared.refusal->text);
        return result;
    }
    // The dots move into the result, so the hook, the header and the dot frame all read
    // result.dots.
    result.dots = std::move(prepared.dots);
    if (hooks.showDots) {
        hooks.showDots(result.dots);
    }

    const TargetResolution resolution = ComputeTargetResolution(targets);
    if (!resolution.target) {
        // The target boxes must not sit under the busy notice.
        op.hideNotice();
        op.message(resolution.refusal, resolution.refusalTitle, Operator::Icon::Error);
        // The refusal text is left empty because the box has already been shown.
        result.status = OperationResult::refused(QString());
        return result;
    }
    if (!resolution.warning.isEmpty()) {
        op.hideNotice();
        op.message(resolution.warning, QString(), Operator::Icon::Warning);
        // The box took the notice away; the send it announced goes on.
        op.showBusyNotice(QString::fromUtf16(kSendingNotice));
    }

    LogoHeaderFields fields;
    fields.placement = download.values.placement;
    fields.look = LogoLook(download);
    fields.sendMode = download.sendMode;
    fields.displayTime = download.values.displayTime;
    fields.intervalSeconds = download.values.intervalSeconds;
    fields.showSeconds = download.values.showSeconds;
    {
        // The block ends before TestOK, so the transaction is gone before the delivery check and
        // the restart use the link.
        Transaction transaction(link);
        if (!transaction.ok()) {
            op.hideNotice();
            result.status = OperationResult::portFailed(transaction.error());
            return result;
        }
        PauseMs(kPauseAfterOpenMs);
        // The dots, with their check byte, go out only when the header was sent without error.
        if (transaction.send(LogoHeader(result.dots, fields, *resolution.target)) ==
            SerialError::None) {
            PauseMs(kPauseAfterHeaderMs);
            transaction.send(result.dots.withCheck());
        }
        // sent is set once a send has been tried, whether or not it succeeded.
        result.sent = true;
        if (!transaction.ok()) {
            // Shown by the link; a delivery check and a restart would only fail again.
            op.hideNotice();
            result.status = OperationResult::portFailed(transaction.error());
            return result;
        }
        op.processEvents();
        if (download.values.displayTime > 0) {
            result.countdownSeconds = download.values.displayTime;
            if (hooks.startCountdown) {
                hooks.startCountdown(download.values.displayTime);
            }
        }
        op.showNotice(QString::fromUtf16(kOperationFinished), kFinishedNoticeMs);
        op.processEvents();
    }
    const DeliveryCheck delivery = TestOK(link, op, targets);
    result.failedAddresses = delivery.failed;
    // The delivery check's status stands, but its message is replaced by the finished text.
    result.status = delivery.status;
    result.status.message = QString::fromUtf16(kOperationFinished);
    // `Reset`: the targets restart so that they show the new picture; no notice of its
    // own ("操作完成" has been shown).
    const OperationResult restarted = RestartTargets(link, *resolution.target);
    // A failed restart replaces the delivery status. A successful one leaves it as it is.
    if (!restarted.done()) {
        result.status = restarted;
    }
    return result;
}

PreviewColours LogoPreviewColours(int backgroundIndex, int brightnessIndex) {
    // "⒈字符最亮" ... "⒋字符最暗" get darker, "⒌黑色字符" is black (the device's table).
    const auto& inks = preview::kDeviceDrawing.inkColours;
    // The background comes from the character colours. An out-of-range brightness index keeps
    // their ink instead of a table entry.
    PreviewColours colours = CharacterPreviewColours(1, backgroundIndex);
    if (brightnessIndex >= 0 && brightnessIndex < static_cast<int>(inks.size())) {
        colours.ink = inks[static_cast<std::size_t>(brightnessIndex)];
    }
    return colours;
}

}  // namespace zimu
