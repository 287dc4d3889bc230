/*
 * Builds the QR code and logo group box, places its lists, text boxes and buttons in twips, and
 * wires the buttons to the download, preview and display-parameter handlers. The download and
 * preview handlers first read every field into QrLogoPanelTexts and validate them with
 * ReadQrLogoFields; a refusal is shown and the handler stops. A download builds a LogoDownload and
 * runs DownloadLogo through runOffThread, with hooks that post the countdown and the dot preview
 * back through the device operator. previewQrCode and sendScreen prepare the same picture in a
 * temporary folder and send nothing. Until setDisplayTimeBox is called, the display time reads "0"
 * and no countdown starts.
 */
#include "app/panels/qr_logo_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/control_lists.h"
#include "app/gui_thread_operator.h"
#include "app/panel_colours.h"
#include "app/panels/display_params_action.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "captions/caption_encoding.h"
#include "fields/download_fields.h"
#include "graphics/display_params.h"
#include "graphics/font_families.h"
#include "graphics/qr_picture.h"
#include "graphics/qr_title_lines.h"
#include "operator/operator.h"
#include "protocol/logo_frames.h"
#include "send_screens/send_screens.h"
#include "settings/program_folder.h"

namespace zimu::app {

namespace {

// The panel's look as the device paints a QR code in its own mode (0x87).
constexpr int kQrBackground = 7;
// These values take the place of the two lists' indices in the preview colours whenever a QR code
// is previewed, or sent in kSendModeQrLogo.
constexpr int kQrBrightness = 4;

}  // namespace

QrLogoPanel::QrLogoPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(QStringLiteral("二维码/台标"), parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame8"));
    backgroundList_ = Named<QComboBox>(QStringLiteral("Combo11"), this);
    backgroundList_->addItems(BackgroundEntries());
    brightnessList_ = Named<QComboBox>(QStringLiteral("Combo10"), this);
    brightnessList_->addItems(BrightnessEntries());
    // The offset boxes start at 720 and 470. Every later edit goes through the checks connected at
    // the end of the constructor.
    offsetBoxes_[0] =
        Named<QLineEdit>(IndexedName(QStringLiteral("Text14"), 0), QStringLiteral("720"), this);
    offsetBoxes_[1] =
        Named<QLineEdit>(IndexedName(QStringLiteral("Text14"), 1), QStringLiteral("470"), this);
    // Each row sits 420 twips below the last, with a 1000-wide label at 120 and the control
    // starting at 1120.
    at_.placeWithLabel(QStringLiteral("图片背景"), backgroundList_, 120, 300, 1000, 1800);
    at_.placeWithLabel(QStringLiteral("图片亮度"), brightnessList_, 120, 720, 1000, 1800);
    at_.placeWithLabel(QStringLiteral("水平偏移"), offsetBoxes_[0], 120, 1140, 1000, 800);
    at_.placeWithLabel(QStringLiteral("垂直偏移"), offsetBoxes_[1], 120, 1560, 1000, 800);

    // The defaults are in qrFieldBoxes_ order: picture height, grey threshold, then the two timing
    // boxes. fieldTexts reads the boxes by these same indices.
    const std::array<QString, 4> timing = {QStringLiteral("96"), QStringLiteral("650"),
                                           QStringLiteral("0"), QStringLiteral("20")};
    for (int i = 0; i < 4; ++i) {
        qrFieldBoxes_[i] =
            Named<QLineEdit>(IndexedName(QStringLiteral("Text24"), i), timing[i], this);
    }
    // Timing boxes 2 and 3 share the top row at 300, and the trailing label placed at 5200
    // completes that row.
    at_.placeWithLabel(QStringLiteral("隔"), qrFieldBoxes_[2], 3100, 300, 300, 500);
    at_.placeWithLabel(QStringLiteral("秒显示"), qrFieldBoxes_[3], 3950, 300, 700, 500);
    auto* tail = new QLabel(QStringLiteral("秒二维码"), this);
    at_.place(tail, 5200, 330, 1000, 300);
    at_.placeWithLabel(QStringLiteral("图片高度"), qrFieldBoxes_[0], 3100, 720, 1000, 700);
    at_.placeWithLabel(QStringLiteral("灰度阀值"), qrFieldBoxes_[1], 3100, 1140, 1000, 700);
    fontList_ = Named<QComboBox>(QStringLiteral("Combo12"), this);
    at_.placeWithLabel(QStringLiteral("字体"), fontList_, 3100, 1560, 500, 2200);
    textSizeBox_ = Named<QLineEdit>(QStringLiteral("Text7"), QStringLiteral("16"), this);
    at_.placeWithLabel(QStringLiteral("文字大小"), textSizeBox_, 3100, 1980, 1000, 700);

    auto* titleLabel = new QLabel(QStringLiteral("二维码图片上方添加的文字"), this);
    at_.place(titleLabel, 6300, 300, 3400, 300);
    titleTextBox_ = Named<QPlainTextEdit>(QStringLiteral("Text26"), this);
    at_.place(titleTextBox_, 6300, 600, 3300, 700);
    auto* contentLabel = new QLabel(QStringLiteral("二维码的文字信息或链接网址"), this);
    at_.place(contentLabel, 6300, 1360, 3400, 300);
    contentBox_ = Named<QPlainTextEdit>(QStringLiteral("Text27"), this);
    at_.place(contentBox_, 6300, 1660, 3300, 850);

    pictureBox_ = Named<QLabel>(QStringLiteral("Picture3"), this);
    // The picture box stays hidden, but applyStartDefaults still sets its background.
    pictureBox_->hide();

    logoParamsButton_ =
        Named<QPushButton>(QStringLiteral("Command2_0"), QStringLiteral("单独修改以上参数"), this);
    at_.place(logoParamsButton_, 120, 1960, 2800, 340);
    downloadButtons_[0] =
        Named<QPushButton>(QStringLiteral("Command1_0"), QStringLiteral("台标图片下载"), this);
    at_.place(downloadButtons_[0], 120, 2320, 1350, 340);
    downloadButtons_[1] =
        Named<QPushButton>(QStringLiteral("Command1_1"), QStringLiteral("生成二维码并下载"), this);
    at_.place(downloadButtons_[1], 1520, 2320, 1700, 340);
    previewButton_ =
        Named<QPushButton>(QStringLiteral("qrPreviewButton"), QStringLiteral("预览"), this);
    at_.place(previewButton_, 3300, 2320, 900, 340);
    previewLabel_ = Named<QLabel>(QStringLiteral("qrPreviewLabel"), this);
    previewLabel_->setAlignment(Qt::AlignCenter);
    // A mid grey, so that a white background and white ink both show.
    previewLabel_->setStyleSheet(QStringLiteral("QLabel#qrPreviewLabel { background: #808080; }"));
    at_.place(previewLabel_, 9750, 250, 1900, 2350);
    // The preview label stays hidden until showPreview has a non-empty matrix to show.
    previewLabel_->hide();

    for (int i = 0; i < 2; ++i) {
        // Index 0 is the logo button and 1 is the QR button; downloadQrOrLogo turns the index back
        // into a LogoButton.
        connect(downloadButtons_[i], &QPushButton::clicked, this,
                [this, i] { downloadQrOrLogo(i); });
    }
    connect(logoParamsButton_, &QPushButton::clicked, this, &QrLogoPanel::sendLogoDisplayParams);
    connect(previewButton_, &QPushButton::clicked, this, &QrLogoPanel::previewQrCode);

    // Field checks on every change.
    auto checkOnChange = [this](QLineEdit* box, FieldCheck (*check)(const QString&)) {
        // A rejected text shows the check's message and is replaced by its corrected text. That
        // setText fires textChanged again, so the corrected text is checked once more.
        connect(box, &QLineEdit::textChanged, this, [this, box, check] {
            const FieldCheck result = check(box->text());
            if (!result.accepted) {
                result.show(window_.op());
                box->setText(result.correctedText);
            }
        });
    };
    checkOnChange(offsetBoxes_[0], CheckLogoHorizontalOffset);
    checkOnChange(offsetBoxes_[1], CheckLogoVerticalOffset);
    checkOnChange(qrFieldBoxes_[0], CheckQrPictureHeight);
    checkOnChange(qrFieldBoxes_[1], CheckQrGrayThreshold);
    checkOnChange(textSizeBox_, CheckQrTextSize);
}

void QrLogoPanel::setDisplayTimeBox(QLineEdit* box) {
    displayTimeBox_ = box;
}

QrLogoPanelTexts QrLogoPanel::fieldTexts() const {
    QrLogoPanelTexts texts;
    texts.horizontalOffsetText = offsetBoxes_[0]->text();
    texts.verticalOffsetText = offsetBoxes_[1]->text();
    texts.pictureHeightText = qrFieldBoxes_[0]->text();
    texts.grayThresholdText = qrFieldBoxes_[1]->text();
    texts.intervalText = qrFieldBoxes_[2]->text();
    texts.showText = qrFieldBoxes_[3]->text();
    texts.textSizeText = textSizeBox_->text();
    // Without a display-time box, the downloads read "0".
    texts.displayTimeText = displayTimeBox_ ? displayTimeBox_->text() : QStringLiteral("0");
    texts.titleText = CaptionWithCrLf(titleTextBox_->toPlainText());
    // currentIndex is -1 for a list with no entries, and that value is passed on as it is.
    texts.backgroundIndex = backgroundList_->currentIndex();
    texts.brightnessIndex = brightnessList_->currentIndex();
    return texts;
}

void QrLogoPanel::putBackGrayThreshold() {
    // An empty "灰度阀值" was read as 0; the box says so, as "灰度调整" does.
    QLineEdit* box = qrFieldBoxes_[1];
    const QString gray = GrayAdjustTextForSending(box->text());
    // Writing only when the text changes avoids firing textChanged, and with it the grey-threshold
    // check, when the text is already in sending form.
    if (gray != box->text()) {
        box->setText(gray);
    }
}

LogoDownload QrLogoPanel::downloadFor(LogoButton button, const QrLogoValues& values) const {
    LogoDownload download;
    download.button = button;
    download.values = values;
    download.sendMode = window_.sendMode();
    download.qrText = CaptionWithCrLf(contentBox_->toPlainText());
    download.titleText = CaptionWithCrLf(titleTextBox_->toPlainText());
    // The title lines are derived from the already converted title, so they follow the same line
    // breaks that are sent.
    download.titleLines = QrTitleLines(download.titleText);
    download.fontFamily = fontList_->currentText();
    // Downloads write the QR picture into the program folder. previewQrCode and sendScreen replace
    // this path with one in a temporary folder.
    download.qrPicturePath = window_.folder().path(QString::fromUtf16(kQrPictureFile));
    return download;
}

void QrLogoPanel::showPreview(const DotMatrix& dots, PreviewColours colours) {
    if (dots.columns <= 0 || dots.rows <= 0) {
        previewLabel_->hide();
        return;
    }
    const QImage image = PreviewImage(dots, colours);
    const QSize box = previewLabel_->size();
    // Whole multiples only, so that the modules stay square and sharp.
    const int scale = qMax(1, qMin(box.width() / dots.columns, box.height() / dots.rows));
    // If the image at that scale would overflow the label, it is instead shrunk to fit the label
    // with its aspect ratio kept.
    const QImage shown =
        image.width() * scale <= box.width() && image.height() * scale <= box.height()
            ? image.scaled(image.size() * scale)
            : image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
    previewLabel_->setPixmap(QPixmap::fromImage(shown));
    previewLabel_->setToolTip(QString::number(dots.columns) + QStringLiteral(" x ") +
                              QString::number(dots.rows));
    previewLabel_->show();
    previewLabel_->raise();
}

void QrLogoPanel::downloadQrOrLogo(int index) {
    const LogoButton button = index == 0 ? LogoButton::Logo : LogoButton::QrCode;
    // Only the QR button in kSendModeQrLogo counts as a QR code. In any other mode the QR button
    // is read and coloured like the logo.
    const bool qrCode = button == LogoButton::QrCode && window_.sendMode() == kSendModeQrLogo;
    // Every field is read before anything else: a value that cannot be sent stops
    // the download before a file is chosen or a QR code made.
    const FieldsRead<QrLogoValues> read = ReadQrLogoFields(fieldTexts(), qrCode);
    // The threshold is put back even when reading failed, so the box shows the value that was
    // read.
    putBackGrayThreshold();
    if (!read.values) {
        read.refusal->show(window_.op());
        return;
    }
    const LogoDownload download = downloadFor(button, *read.values);
    // The hooks are called from the download and hand their work to the GUI thread through
    // deviceOp.onGuiThread.
    GuiThreadOperator& deviceOp = window_.deviceOp();
    DownloadHooks hooks;
    hooks.pictureFolder = window_.folder().root();
    hooks.startCountdown = [this, &deviceOp](int seconds) {
        deviceOp.onGuiThread([this, seconds] {
            // The countdown starts only when a display-time box has been set.
            if (displayTimeBox_) {
                window_.startCountdown(seconds, displayTimeBox_);
            }
        });
    };
    // A QR code in QR mode uses the fixed kQrBackground and kQrBrightness look; anything else uses
    // the two lists' choices.
    const PreviewColours colours =
        qrCode ? LogoPreviewColours(kQrBackground, kQrBrightness)
               : LogoPreviewColours(read.values->backgroundIndex, read.values->brightnessIndex);
    hooks.showDots = [this, &deviceOp, &colours](const DotMatrix& dots) {
        deviceOp.onGuiThread([this, &dots, &colours] { showPreview(dots, colours); });
    };
    // The targets are read on the GUI thread before the download starts.
    const TargetSet sendTo = window_.targets();
    DownloadResult result;
    window_.runOffThread([&] {
        result = DownloadLogo(window_.link(), deviceOp, surface_, sendTo, download, hooks);
    });
    // After a successful send, the preview is drawn again from the result's dots, with the same
    // colour choice the hooks used.
    if (result.sent) {
        showPreview(result.dots, qrCode ? LogoPreviewColours(kQrBackground, kQrBrightness)
                                        : LogoPreviewColours(read.values->backgroundIndex,
                                                             read.values->brightnessIndex));
    }
}

void QrLogoPanel::sendLogoDisplayParams() {
    // Reads the offset boxes and both lists directly, without ReadQrLogoFields, and packs
    // background and brightness into one value with LookByte.
    SendDisplayParamsFromPanel(
        window_, LogoPlacementFromFields(offsetBoxes_[0]->text(), offsetBoxes_[1]->text()),
        LookByte(backgroundList_->currentIndex(), brightnessList_->currentIndex()));
}

void QrLogoPanel::previewQrCode() {
    // The fields are read as a QR code whatever the send mode, and kSendModeQrLogo is forced
    // below, so the preview follows the QR download made in QR mode.
    const FieldsRead<QrLogoValues> read = ReadQrLogoFields(fieldTexts(), true);
    putBackGrayThreshold();
    if (!read.values) {
        read.refusal->show(window_.op());
        return;
    }
    LogoDownload download = downloadFor(LogoButton::QrCode, *read.values);
    download.sendMode = kSendModeQrLogo;
    // The preview leaves the program folder's "EWM.bmp" as it is.
    QTemporaryDir scratch;
    download.qrPicturePath = scratch.filePath(QString::fromUtf16(kQrPictureFile));
    // A local DrawingSurface leaves surface_, which the downloads use, untouched.
    DrawingSurface surface;
    const PreparedLogo prepared = PrepareLogo(surface, download, QString());
    if (prepared.refusal) {
        prepared.refusal->show(window_.op());
        return;
    }
    showPreview(prepared.dots, LogoPreviewColours(kQrBackground, kQrBrightness));
}

std::optional<preview::ScreenState> QrLogoPanel::sendScreen() const {
    // Follows the same steps as previewQrCode, but a refusal is dropped without a message and the
    // grey threshold is not put back, since the method is const.
    const FieldsRead<QrLogoValues> read = ReadQrLogoFields(fieldTexts(), true);
    if (!read.values) {
        return std::nullopt;
    }
    LogoDownload download = downloadFor(LogoButton::QrCode, *read.values);
    download.sendMode = kSendModeQrLogo;
    // Leaves the program folder's "EWM.bmp" as it is.
    QTemporaryDir scratch;
    download.qrPicturePath = scratch.filePath(QString::fromUtf16(kQrPictureFile));
    DrawingSurface surface;
    const PreparedLogo prepared = PrepareLogo(surface, download, QString());
    if (prepared.refusal) {
        return std::nullopt;
    }
    return LogoSendScreen(prepared.dots, download);
}

void QrLogoPanel::applyStartDefaults(const QString& qrContent) {
    SetPanelBackground(pictureBox_, Qt::white);
    // Indices 4 and 7 equal kQrBrightness and kQrBackground, so the lists start at the same look a
    // QR code is given.
    brightnessList_->setCurrentIndex(4);
    backgroundList_->setCurrentIndex(7);
    titleTextBox_->setPlainText(QStringLiteral("扫描服务指南"));
    contentBox_->setPlainText(qrContent);
    SetPanelBackground(this, InactiveBorderColour());
}

void QrLogoPanel::setFontNames(const QStringList& fontNames) {
    fontList_->clear();
    fontList_->addItems(fontNames);
    // If DefaultFontFamily returns a name not in fontNames, indexOf gives -1 and no font is
    // selected.
    fontList_->setCurrentIndex(fontNames.indexOf(DefaultFontFamily(fontNames)));
}

}  // namespace zimu::app
