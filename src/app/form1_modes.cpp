// Send modes: the mode handler and the three panel routines, which decide which
// editing panel is shown and what it holds.
#include <QAction>
#include <QActionGroup>

#include <utility>

#include "app/form1.h"
#include "app/notice_box.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/panels/keypad_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/qr_logo_panel.h"
#include "app/panels/stored_caption_text.h"
#include "app/panels/top_row_panel.h"
#include "app/saved_controls.h"
#include "operator/operator.h"
#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu::app {

namespace {

const QString kModePrefix = QStringLiteral("当前发送模式 → ");

QString LogoModeNotice() {
    return QStringLiteral(
        "您当前选择了静止台标图文模式，一般用于信息不需要经常变更的情况。\r\n\r\n"
        "系统提示您：此模式允许最多修改次数为1万次，请合理使用，以免影响设备使用寿命！\r\n\r\n"
        "下载完毕后，字幕机将重启，当前的临时信息将丢失！");
}

}  // namespace

void Form1::selectSendMode(int mode) {
    if (mode < 0 || mode >= topRow_->sendModeCount()) {
        return;
    }
    topRow_->setSendMode(mode);
    applySendMode();
}

int Form1::sendMode() const {
    return topRow_->sendMode();
}

QString Form1::modeCaption() const {
    return kModePrefix + topRow_->sendModeName();
}

// The mode handler.
void Form1::applySendMode() {
    const int mode = sendMode();
    editPanelFlag_ = 0;
    // Before the first painting only the caption modes run and the picture panels
    // are not built yet (buildHiddenPanels gives them this state).
    const bool picturePanelsBuilt = picturePanel_ != nullptr;
    if (picturePanelsBuilt) {
        qrLogo_->hide();
        characterPanel_->hideTextStyles();
        // Mode 6 moves it over its label; it moves there again when mode 6 is chosen.
        characterPanel_->putFontListBack();
    }
    captionEditor_->show();
    captionEditor_->setBootOptionVisible(false);

    if (mode == 0 || mode == 1) {
        if (picturePanelsBuilt) {
            picturePanel_->hide();
        }
        captionEditor_->setBootOptionVisible(true);
        scrollPanel();
    } else if (mode == 2 || mode == 3) {
        picturePanel_->hide();
        captionEditor_->setBootOptionVisible(true);
        staticFontPanel();
    } else if (mode >= 4) {
        pictureModePanel();
        if (!loaded_) {
            const QString text = LoadCaptionText(folder_, *op_, files::kPictureTextFile);
            characterPanel_->setCaptionText(
                text.isEmpty() ? QStringLiteral("在这里输入图文字符信息") : text);
            applyPictureSettings();
        }
    }

    if (!picturePanelsBuilt) {
    } else if (mode == 6) {
        qrLogo_->setTitle(modeCaption());
    } else {
        picturePanel_->setTitle(modeCaption());
    }
    editPanelFlag_ = 0;

    if (mode == 6) {
        op_->message(LogoModeNotice(), QString(), Operator::Icon::None);
    }

    captionEditor_->redrawEditor();

    if (picturePanelsBuilt) {
        picturePanel_->setTitle(QString());
    }
    placeLowerPanels();

    if (modeActions_ != nullptr && mode >= 0 && mode < modeActions_->actions().size()) {
        modeActions_->actions().at(mode)->setChecked(true);
    }
}

void Form1::scrollPanel() {
    const int mode = sendMode();
    if (mode == 0 || mode == 1) {
        notice_->hideBox();
    }
    captionEditor_->showScrollMode(mode, modeCaption());
}

void Form1::staticFontPanel() {
    const int mode = sendMode();
    if (mode != 2 && mode != 3) {
        return;
    }
    notice_->hideBox();
    picturePanel_->hide();
    // The text-to-picture box takes the editor's text as it was.
    characterPanel_->setMirrorText(captionEditor_->captionText());
    captionEditor_->showStaticMode(mode, modeCaption());
}

void Form1::pictureModePanel() {
    const int mode = sendMode();
    editPanelFlag_ = 2;
    characterPanel_->hideTextStyles();
    notice_->hideBox();
    captionEditor_->hideForPictureModes();
    if (mode == 4 || mode == 5) {
        // A mode chosen again shows its own layout: the keypad where the menu's
        // text panel may have been.
        characterPanel_->putTextPanelBack();
        keypad_->show();
        picturePanel_->show();
        characterPanel_->enterPictureMode();
        captionEditor_->hide();
        lastPictureText_ = characterPanel_->captionText();
        return;
    }
    // Mode 6: the QR and logo editor under the caption editor's top.
    picturePanel_->hide();
    qrLogo_->show();
    captionEditor_->hide();
    const QPoint editorTop = captionEditor_->editorTopLeft();
    at_.place(qrLogo_, twips_.tw(editorTop.x()), twips_.tw(editorTop.y()) + 900,
              at_.rectTwips(qrLogo_).width(), 2680);
    characterPanel_->moveFontListToFrameEdge();
}

void Form1::applyPictureSettings() {
    const auto lines = ReadTextLines(folder_.savefile(files::kPictureSettingsFile));
    if (!lines) {
        return;
    }
    ApplySavedControls(*lines, pictureSettings());
}

SavedControls Form1::pictureSettings() {
    SavedControls controls = characterPanel_->glyphSettings();
    for (SavedControl& control : picturePanel_->placementSettings()) {
        controls.push_back(std::move(control));
    }
    return controls;
}

}  // namespace zimu::app
