// The load handler: the start-up sequence of the main window, step by step.
#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

#include "app/form1.h"
#include "app/panels/address_book_panel.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/qr_logo_panel.h"
#include "app/panels/stored_caption_text.h"
#include "app/panels/target_panel.h"
#include "app/panels/top_row_panel.h"
#include "app/window_titles.h"
#include "captions/mode_texts.h"
#include "graphics/font_families.h"
#include "operator/operator.h"
#include "settings/file_names.h"
#include "settings/qr_content_default.h"
#include "settings/settings_files.h"
#include "settings/stored_choices.h"

namespace zimu::app {

namespace {

constexpr int kPictureBase = 14041088;
const QString kDefaultCaption = QStringLiteral("RZ480视频图形字符叠加器操控软件PW-V1.1");
const QString kWelcomeScrollText = QStringLiteral("欢迎使用多功能彩色滚动字幕机。");

// The picture code decodes these formats; without them the program cannot work.
bool PictureDecodersAvailable() {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* needed : {"bmp", "jpg", "png", "gif"}) {
        if (!formats.contains(QByteArray(needed))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Form1::useDevicePath(const QString& path) {
    topRow_->useDevicePath(path);
}

bool Form1::startUp() {
    loaded_ = false;

    // QR picture file.
    ewmPath_ = folder_.path(files::kQrPictureFile);

    // Geometry; the first size change restores the target choice.
    setWindowHeightTwips(6200);
    at_.moveTo(captionEditor_, 120, at_.rectTwips(captionEditor_).y());

    pixelFactor_ = twips_.pixelFactor();
    loaded_ = false;

    // Splash.
    showSplash();

    // Picture decoding (the graphics library of the program).
    if (!PictureDecodersAvailable()) {
        op_->message(QStringLiteral("GDI+ 初始化错误。程序行将关闭。"), QStringLiteral("InitError"),
                     Operator::Icon::Error);
        return false;
    }

    pictureBase_ = kPictureBase;
    topRow_->applyStartDefaults();

    setWindowHeightTwips(4700);

    selectSendMode(0);

    // Further defaults.
    captionEditor_->moveSendButtonsToStartTops();
    at_.moveTo(targetPanel_, at_.rectTwips(targetPanel_).x(), 785);
    at_.moveTo(captionEditor_, at_.rectTwips(captionEditor_).x(), 1020);

    showSplash();
    QCoreApplication::processEvents();
    hide();

    targetPanel_->setAddressText(QStringLiteral("0"));
    captionEditor_->applyStartDefaults();

    // Caption.
    restoreCaption();

    // No countdown yet; the window keeps the desktop's own look.
    countdownTimer_->stop();

    const QString stored = LoadCaptionText(folder_, *op_, ModeTextFileName(0));
    captionEditor_->restoreScrollText(stored.isEmpty() ? kWelcomeScrollText : stored);
    defaultScrollText_ = kWelcomeScrollText;

    layoutStep();

    targetPanel_->setAddressText(QStringLiteral("0"));
    // Each save that needs the folder reports its own failure.
    static_cast<void>(folder_.ensureSavefiles());

    // Serial link: line settings, "COM.TXT", "BTL.TXT".
    topRow_->startLink();

    // The value of "KjSelect.txt" is not used; the file is kept for older versions.
    const QString kjSelect = folder_.savefile(files::kKeyboardChoiceFile);
    if (!QFileInfo::exists(kjSelect)) {
        // Nothing reads it, so nothing is lost when it cannot be written.
        static_cast<void>(WriteText(kjSelect, QStringLiteral("0")));
    }

    targetPanel_->setAddressText(QStringLiteral("0"));

    show();
    if (form2_) {
        form2_->hide();
    }

    layoutStep();
    QCoreApplication::processEvents();
    finishAfterFirstPainting();

    restoreSendMode();

    show();
    if (form2_) {
        form2_->setVisible(false);
        form2_->hide();
    }
    loaded_ = true;

    topRow_->probePort();
    return true;
}

// What the first painting does not show: the window icon and the hidden panels,
// given their start-up state in the order of the steps above and placed as the
// layout step places them.
void Form1::finishAfterFirstPainting() {
    setProgramIcon();
    buildHiddenPanels();
    const QStringList fontNames = SystemFontFamilies();
    picturePanel_->applyStartDefaults();
    characterPanel_->applyStartDefaults(fontNames);
    qrLogo_->applyStartDefaults(DefaultQrContent(folder_));
    otherFunctions_->applyStartLayout();
    qrLogo_->setFontNames(fontNames);
    qrLogo_->setDisplayTimeBox(characterPanel_->displayTimeBox());
    addressBook_->load();
    placeHiddenPanels();
    fitToShownControls();
}

void Form1::showSplash() {
    Form2* splash = form2();
    splash->arrangeFor(Form2::Use::Splash);
    splash->setWindowTitle(ShownTitle(QString()));
    splash->setSizeTwips(5400, 2900);
    splash->show();
    splash->raise();
}

void Form1::restoreCaption() {
    setWindowTitle(kDefaultCaption);
    const auto lines = ReadTextLines(folder_.path(files::kWindowTitleFile));
    if (lines && !lines->isEmpty()) {
        setWindowTitle(lines->first());
    }
}

void Form1::layoutStep() {
    if (targetPanel_->choice() != TargetChoice::Queue) {
        setWindowHeightTwips(7100);
    }
    placeHiddenPanels();
    applySendMode();
}

// The address book (its address label moved right for the queue as target) and
// the other-functions panel, once they are built.
void Form1::placeHiddenPanels() {
    if (addressBook_ == nullptr) {
        return;
    }
    if (targetPanel_->choice() == TargetChoice::Queue) {
        addressBook_->moveAddressLabelForQueue();
    }
    placeLowerPanels();
    const QRect others = at_.rectTwips(otherFunctions_);
    at_.place(otherFunctions_, 0, others.y(), 11700, others.height());
}

void Form1::restoreSendMode() {
    const auto mode = StoredChoices(folder_).sendMode();
    if (mode && *mode < topRow_->sendModeCount()) {
        selectSendMode(*mode);
    } else {
        // Missing or unusable: the scrolling editor as on a first start.
        topRow_->setSendMode(0);
        scrollPanel();
    }
    selectSendMode(5);
}

}  // namespace zimu::app
