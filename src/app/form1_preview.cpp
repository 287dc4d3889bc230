// "预览" (图文 menu): the screen a caption machine shows, live from the built-in virtual
// device, or as the current panel's send would leave it.
#include "app/form1.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/panels/qr_logo_panel.h"
#include "app/screen_preview_window.h"
#include "fields/caption_fields.h"
#include "link/serial_link.h"
#include "send_screens/send_screens.h"

namespace zimu::app {

namespace {

// The static caption's parameters as the panel holds them; nothing when a number field
// cannot be sent.
std::optional<StaticCaptionParams> StaticParamsOf(const CaptionFields& fields) {
    // Only the two offset texts are parsed. The three index fields are clamped to at least 0, so a
    // negative index is sent as 0.
    StaticCaptionFieldTexts texts;
    texts.horizontalOffsetText = fields.horizontalOffsetText;
    texts.verticalPositionText = fields.verticalPositionText;
    const FieldsRead<StaticCaptionFieldValues> read = ReadStaticCaptionFields(texts);
    // If either offset text fails to read, the whole result is empty and the static preview stays
    // blank.
    if (!read.values) {
        return std::nullopt;
    }
    StaticCaptionParams params;
    params.lineSpacing = std::max(0, fields.lineSpacingIndex);
    params.horizontalOffset = read.values->horizontalOffset;
    params.verticalPosition = read.values->verticalPosition;
    params.brightness = std::max(0, fields.brightnessIndex);
    params.background = std::max(0, fields.backgroundIndex);
    return params;
}

}  // namespace

// A live screen file wins: when LiveScreenFile returns a path, the panels are not consulted.
// Otherwise the screen is built from the current mode's panel. Modes 4 to 6 need their panel
// built; any other mode, or a failed read, leaves panelScreen empty.
PreviewSource Form1::previewSource() const {
    PreviewSource source;
    bool isNumber = false;
    // A non-numeric address box counts as address 0.
    const int address = addressBoxText().toInt(&isNumber);
    source.liveScreenFile =
        LiveScreenFile(folder_.root(), link_->devicePath(), isNumber ? address : 0);
    if (!source.liveScreenFile.isEmpty()) {
        source.note = QStringLiteral("虚拟设备的屏幕（实时）：%1").arg(source.liveScreenFile);
        return source;
    }
    const int mode = sendMode();
    if (mode == 0 || mode == 1) {
        source.panelScreen = ScrollSendScreen(captionEditor_->typedCaption(), mode);
    } else if (mode == 2 || mode == 3) {
        if (const auto params = StaticParamsOf(captionEditor_->fields())) {
            source.panelScreen = StaticSendScreen(captionEditor_->typedCaption(), mode, *params);
        }
    } else if ((mode == 4 || mode == 5) && characterPanel_ != nullptr) {
        source.panelScreen = characterPanel_->sendScreen();
    } else if (mode == 6 && qrLogo_ != nullptr) {
        source.panelScreen = qrLogo_->sendScreen();
    }
    // The note tells the viewer whether the panel's content produced a screen.
    source.note = source.panelScreen ? QStringLiteral("当前面板发送后设备的屏幕（尚未发送）")
                                     : QStringLiteral("当前面板的内容还不能发送");
    return source;
}

ScreenPreviewWindow* Form1::screenPreview() const {
    return screenPreview_;
}

void Form1::showScreenPreview() {
    if (screenPreview_ == nullptr) {
        // The window gets previewSource as a callback rather than a computed source.
        screenPreview_ = new ScreenPreviewWindow(this, [this] { return previewSource(); });
        screenPreview_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        // A window that already exists is reloaded before it is shown again.
        screenPreview_->reload();
    }
    screenPreview_->show();
    screenPreview_->raise();
}

}  // namespace zimu::app
