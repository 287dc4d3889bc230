#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "fields/field_check.h"
#include "fields/qr_logo_fields.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"
#include "graphics/preview.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// The two buttons of the QR code and logo panel, by their index.
enum class LogoButton {
    Logo = 0,    // "台标图片下载" (`Command1(0)`)
    QrCode = 1,  // "生成二维码并下载" (`Command1(1)`)
};

// What "台标图片下载" and "生成二维码并下载" send, as values.
struct LogoDownload {
    LogoButton button = LogoButton::QrCode;
    QrLogoValues values;
    int sendMode = 6;       // the mode list's index; 6 "二维码或台标"
    QString qrText;         // "二维码的文字信息或链接网址" `Text27`
    QString titleText;      // "二维码图片上方添加的文字" `Text26`
    int titleLines = 1;     // the lines the title box shows (QrTitleLines)
    QString fontFamily;     // "字体" `Combo12`
    QString qrPicturePath;  // "EWM.bmp" in the program folder

    // The QR button in the QR/logo mode makes a QR code; everywhere else both
    // buttons send a picture file (the QR button with its threshold and byte 11 = 0).
    bool makesQrCode() const;
};

// The device's limits for a logo or QR picture, checked in order: width 896,
// height 560, 265,216 dots; the message of the first that fails, or nothing.
std::optional<QString> CheckLogoLimits(int width, int height);

// Everything before the targets: the QR code made and saved (or the chosen file),
// fitted (height limit "图片高度", width cap 1024, the title band for the QR code),
// the limits checked, the surface packed (a logo stretched to a multiple of 16
// columns; a QR picture is made that wide, so nothing stretches its modules) with the
// QR or logo threshold.
struct PreparedLogo {
    std::optional<Refusal> refusal;
    DotMatrix dots;  // only when there is no refusal
    // The limit's refusal comes after the busy notice, the others before it.
    bool refusedByLimits = false;
};
PreparedLogo PrepareLogo(DrawingSurface& surface, const LogoDownload& download,
                         const QString& pictureFile);

// "生成二维码并下载" / "台标图片下载" in one step: the QR code made (or a file chosen:
// cancel stops), fitted, limits, dots; the targets; the header 0x89 and the dots;
// the countdown (display time above 0), "操作完成" for 2000 ms, the port closed,
// the delivery check `TestOK`, and the restart of the current targets (0x15 05).
// A QR text the height cannot hold (or a height too small for any QR code) is refused
// with nothing sent and "EWM.bmp" kept.
[[nodiscard]] DownloadResult DownloadLogo(SerialLink& link, Operator& op, DrawingSurface& surface,
                                          const TargetSet& targets, const LogoDownload& download,
                                          const DownloadHooks& hooks = {});

// The look byte 11 of the header: a QR code in its own mode is black on white (0x87);
// the QR button outside that mode sends 0; the logo button the panel's look.
std::uint8_t LogoLook(const LogoDownload& download);

// How the device paints a logo: ink by brightness ("⒈字符最亮" white ... "⒌黑色字符"
// black) on the background of the background list.
PreviewColours LogoPreviewColours(int backgroundIndex, int brightnessIndex);

}  // namespace zimu
