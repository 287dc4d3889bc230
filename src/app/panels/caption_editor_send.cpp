// The caption editor's send buttons: "刷新发送" (or "保存为开机") and "追加发送".
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/gui_thread_operator.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/window_services.h"
#include "captions/caption_send.h"
#include "captions/scroll_send.h"
#include "captions/static_send.h"
#include "fields/caption_fields.h"
#include "operator/operator.h"
#include "settings/save_result.h"

namespace zimu::app {

// Both send buttons land here. appendButton reaches only the scroll caption's append flag, so the
// static path sends the same caption whichever button was pressed. A send mode that is not a
// caption mode does nothing.
void CaptionEditorPanel::sendCaption(bool appendButton) {
    const int mode = window_.sendMode();
    if (!IsCaptionMode(mode)) {
        return;
    }
    const QString text = typedCaption();
    // The port, the empty text, then the display time, as the send handler checks them.
    if (const std::optional<Refusal> refusal = CheckCaptionSendStart(window_.link(), text)) {
        refusal->show(window_.op());
        return;
    }
    // An empty display time is written back as "0" before either path reads the box, so the scroll
    // check and ReadStaticCaptionFields both read "0" and the box shows what was used.
    if (autoCloseBox_->text().isEmpty()) {
        autoCloseBox_->setText(QStringLiteral("0"));
    }
    // The targets are read here, on the window's thread, into a value the off-thread send then
    // reads.
    const TargetSet targets = window_.targets();
    CaptionSendResult result;
    if (IsScrollMode(mode)) {
        // The scroll path checks only the display time; the offset boxes are not read.
        const FieldValue time = CaptionDisplayTimeForUse(autoCloseBox_->text());
        if (!time.value) {
            FieldRefusal(time.message).show(window_.op());
            return;
        }
        ScrollCaption caption;
        caption.text = text;
        caption.mode = mode;
        caption.append = appendButton;
        caption.boot = bootOption_->isChecked();
        caption.displayTime = *time.value;
        // result is captured by reference and read once runOffThread returns, so the lambda must
        // have run by then.
        window_.runOffThread([&] {
            result = ScrollSend(window_.link(), window_.deviceOp(), targets, modeTexts_, caption);
        });
    } else {
        StaticCaptionFieldTexts texts;
        texts.horizontalOffsetText = horizontalOffsetBox_->text();
        texts.verticalPositionText = verticalPositionBox_->text();
        texts.displayTimeText = autoCloseBox_->text();
        const FieldsRead<StaticCaptionFieldValues> read = ReadStaticCaptionFields(texts);
        if (!read.values) {
            read.refusal->show(window_.op());
            return;
        }
        StaticCaption caption;
        caption.text = text;
        caption.mode = mode;
        // The list indices go out as they stand, and the offset texts travel beside their parsed
        // values.
        caption.params.lineSpacing = lineSpacingList_->currentIndex();
        caption.params.horizontalOffset = read.values->horizontalOffset;
        caption.params.verticalPosition = read.values->verticalPosition;
        caption.horizontalOffsetText = texts.horizontalOffsetText;
        caption.verticalPositionText = texts.verticalPositionText;
        caption.params.brightness = brightnessList_->currentIndex();
        caption.params.background = backgroundList_->currentIndex();
        caption.boot = bootOption_->isChecked();
        caption.displayTime = read.values->displayTime;
        window_.runOffThread([&] {
            result = StaticSend(window_.link(), window_.deviceOp(), targets, modeTexts_,
                                window_.folder(), caption);
        });
    }
    // A countdown on autoCloseBox_ starts only when the send reports a positive number of seconds.
    if (result.countdownSeconds > 0) {
        window_.startCountdown(result.countdownSeconds, autoCloseBox_);
    }
    // Files the send could not save are reported last, in one error box.
    if (!result.unsavedFiles.isEmpty()) {
        window_.op().message(UnsavedFilesMessage(result.unsavedFiles), UnsavedFilesTitle(),
                             Operator::Icon::Error);
    }
}

}  // namespace zimu::app
