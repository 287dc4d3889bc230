// The static picture editor: its picture settings, the field checks on every
// change, and the handlers that read the fields, call DownloadPicture or
// PreparePicture and put back what comes back (size line, gray adjust, preview).
#include "app/panels/picture_download_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/control_lists.h"
#include "app/gui_thread_operator.h"
#include "app/panels/display_params_action.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "fields/number_fields.h"
#include "graphics/display_params.h"
#include "graphics/download_preparation.h"
#include "graphics/picture_download.h"
#include "graphics/picture_file.h"
#include "graphics/preview.h"
#include "operator/operator.h"
#include "settings/program_folder.h"

namespace zimu::app {

// The boxes get their default texts when they are built, before the checks below are connected, so
// those defaults are not checked.
PictureDownloadPanel::PictureDownloadPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame12"));
    setStyleSheet(QStringLiteral("QGroupBox#Frame12 { border: 0px; }"));
    buildPictureSettings();
    buildDownloadButtons();

    // Field checks on every change.
    auto checkOnChange = [this](QLineEdit* box, FieldCheck (*check)(const QString&)) {
        connect(box, &QLineEdit::textChanged, this, [this, box, check] {
            // A refused text shows its message and is replaced by correctedText. That setText
            // emits textChanged again, so the corrected text is checked once more.
            const FieldCheck result = check(box->text());
            if (!result.accepted) {
                result.show(window_.op());
                box->setText(result.correctedText);
            }
        });
    };
    checkOnChange(heightLimitBox_, CheckHeightLimit);
    checkOnChange(horizontalOffsetBox_, CheckHorizontalOffset);
    checkOnChange(verticalPositionBox_, CheckVerticalPosition);
    checkOnChange(grayAdjustBox_, CheckGrayAdjust);
}

void PictureDownloadPanel::buildPictureSettings() {
    pictureSettingsFrame_ = Named<QGroupBox>(QStringLiteral("picturePanel"),
                                             QStringLiteral("图片下载（仅限样式0）"), this);
    at_.place(pictureSettingsFrame_, 120, 120, 3300, 2500);
    // Rows are 420 twips apart from 330: row 0 at 330 and row 4 at 2010. The label sits 30 lower
    // to line up with its 330-high control, which ends at 3050, inside the 3300-wide frame.
    auto row = [this](const QString& caption, QWidget* control, int index) {
        const int top = 330 + index * 420;
        auto* label = new QLabel(caption, pictureSettingsFrame_);
        at_.place(label, 150, top + 30, 1500, 300);
        at_.place(control, 1700, top, 1350, 330);
    };
    blackWhiteList_ = Named<QComboBox>(QStringLiteral("Combo27"), pictureSettingsFrame_);
    blackWhiteList_->addItems(BlackWhiteEntries());
    horizontalOffsetBox_ =
        Named<QLineEdit>(QStringLiteral("Text22"), QStringLiteral("1"), pictureSettingsFrame_);
    verticalPositionBox_ =
        Named<QLineEdit>(QStringLiteral("Text9"), QStringLiteral("470"), pictureSettingsFrame_);
    heightLimitBox_ =
        Named<QLineEdit>(QStringLiteral("Text5"), QStringLiteral("550"), pictureSettingsFrame_);
    grayAdjustBox_ =
        Named<QLineEdit>(QStringLiteral("Text23"), QStringLiteral("50"), pictureSettingsFrame_);
    row(QStringLiteral("图片黑/白"), blackWhiteList_, 0);
    row(QStringLiteral("水平偏移"), horizontalOffsetBox_, 1);
    row(QStringLiteral("垂直位移"), verticalPositionBox_, 2);
    row(QStringLiteral("图片限制高度"), heightLimitBox_, 3);
    row(QStringLiteral("灰度调整"), grayAdjustBox_, 4);
    // The background list stays hidden, but its index still feeds the preview colours,
    // placementSettings and LookByte.
    backgroundList_ = Named<QComboBox>(QStringLiteral("Combo13"), pictureSettingsFrame_);
    backgroundList_->addItems(BackgroundEntries());
    backgroundList_->hide();
    // The size line stays hidden until a download or a preview supplies text.
    sizeLine_ = Named<QLabel>(QStringLiteral("Label37"), QStringLiteral("L37"), this);
    at_.place(sizeLine_, 120, 2700, 3300, 300);
    sizeLine_->hide();
}

void PictureDownloadPanel::buildDownloadButtons() {
    downloadButton_ =
        Named<QPushButton>(QStringLiteral("Command30"), QStringLiteral("图片下载"), this);
    at_.place(downloadButton_, 120, 3050, 1500, 450);
    previewButton_ =
        Named<QPushButton>(QStringLiteral("previewPictureButton"), QStringLiteral("预览"), this);
    at_.place(previewButton_, 1700, 3050, 1000, 450);
    preview_ = Named<QLabel>(QStringLiteral("previewLabel"), this);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A mid grey, so that white ink and a transparent background both show.
    preview_->setStyleSheet(QStringLiteral("QLabel#previewLabel { background: #808080; }"));
    at_.place(preview_, 120, 4020, 3300, 1250);
    preview_->hide();

    connect(downloadButton_, &QPushButton::clicked, this, &PictureDownloadPanel::downloadPicture);
    connect(previewButton_, &QPushButton::clicked, this, &PictureDownloadPanel::previewPicture);
    displayParamsButton_ =
        Named<QPushButton>(QStringLiteral("Command14"), QStringLiteral("修改并保存显示参数"), this);
    at_.place(displayParamsButton_, 120, 3550, 2580, 420);
    connect(displayParamsButton_, &QPushButton::clicked, this,
            &PictureDownloadPanel::sendDisplayParams);
}

void PictureDownloadPanel::applyStartDefaults() {
    backgroundList_->setCurrentIndex(6);
    blackWhiteList_->setCurrentIndex(1);
}

SavedControls PictureDownloadPanel::placementSettings() {
    // The order of the entries is horizontal offset, vertical position, background, gray adjust,
    // then black/white.
    return {CheckedField(horizontalOffsetBox_, CheckHorizontalOffset),
            CheckedField(verticalPositionBox_, CheckVerticalPosition), ListIndex(backgroundList_),
            CheckedField(grayAdjustBox_, CheckGrayAdjust), ListIndex(blackWhiteList_)};
}

QString PictureDownloadPanel::horizontalOffsetText() const {
    return horizontalOffsetBox_->text();
}

QString PictureDownloadPanel::verticalPositionText() const {
    return verticalPositionBox_->text();
}

int PictureDownloadPanel::blackWhiteIndex() const {
    return blackWhiteList_->currentIndex();
}

int PictureDownloadPanel::backgroundIndex() const {
    return backgroundList_->currentIndex();
}

void PictureDownloadPanel::showPreview(const DotMatrix& dots, bool characters) {
    // A matrix with no columns or no rows hides the preview instead of drawing an empty image.
    if (dots.columns <= 0 || dots.rows <= 0) {
        preview_->hide();
        return;
    }
    // Character previews also take their colours from the background list; pictures use the
    // black/white choice only. Every call in this file passes false.
    const PreviewColours colours = characters
                                       ? CharacterPreviewColours(blackWhiteList_->currentIndex(),
                                                                 backgroundList_->currentIndex())
                                       : PicturePreviewColours(blackWhiteList_->currentIndex());
    const QImage image = PreviewImage(dots, colours);
    const QSize box = preview_->size();
    // The image is scaled to the label's size, keeping its aspect ratio without smoothing, so each
    // dot stays sharp. The tooltip keeps the true size, for example "320 x 48".
    preview_->setPixmap(
        QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation)));
    preview_->setToolTip(QString::number(dots.columns) + QStringLiteral(" x ") +
                         QString::number(dots.rows));
    preview_->show();
    preview_->raise();
}

void PictureDownloadPanel::putBackDownload(const DownloadResult& result) {
    // An empty line leaves the previous size line as it was.
    if (!result.sizeLine.isEmpty()) {
        showSizeLine(result.sizeLine);
    }
}

void PictureDownloadPanel::showSizeLine(const QString& line) {
    sizeLine_->setText(line);
    sizeLine_->show();
}

void PictureDownloadPanel::putBackGrayAdjust() {
    const QString gray = GrayAdjustTextForSending(grayAdjustBox_->text());
    // Writing only when the text differs avoids a textChanged, and so a second check, for an
    // unchanged value.
    if (gray != grayAdjustBox_->text()) {
        grayAdjustBox_->setText(gray);
    }
}

void PictureDownloadPanel::downloadPicture() {
    zimu::PicturePanel panel;
    panel.heightLimitText = heightLimitBox_->text();
    panel.horizontalOffsetText = horizontalOffsetBox_->text();
    panel.verticalPositionText = verticalPositionBox_->text();
    panel.grayAdjustText = grayAdjustBox_->text();
    panel.colourIndex = blackWhiteList_->currentIndex();
    // Every field is read before the file dialog: a value that cannot be sent
    // stops the download before the operator has chosen anything.
    const FieldsRead<PictureValues> read = ReadPictureFields(panel);
    // The gray adjust value is put back even when a field is refused.
    putBackGrayAdjust();
    if (!read.values) {
        read.refusal->show(window_.op());
        showPreview(DotMatrix(), false);
        return;
    }
    // The hooks capture deviceOp by reference, and their updates are posted through onGuiThread
    // because DownloadPicture calls them off the window's thread.
    GuiThreadOperator& deviceOp = window_.deviceOp();
    DownloadHooks hooks;
    hooks.pictureFolder = window_.folder().root();
    hooks.showSizeLine = [this, &deviceOp](const QString& line) {
        deviceOp.onGuiThread([this, &line] {
            sizeLine_->setText(line);
            sizeLine_->show();
        });
    };
    hooks.showDots = [this, &deviceOp](const DotMatrix& dots) {
        deviceOp.onGuiThread([this, &dots] { showPreview(dots, false); });
    };
    // The targets are read here, on the window's thread, before the download starts.
    const TargetSet sendTo = window_.targets();
    DownloadResult result;
    window_.runOffThread([&] {
        result = DownloadPicture(window_.link(), deviceOp, surface_, sendTo, *read.values, hooks);
    });
    putBackDownload(result);
    // A cancelled download keeps the previous preview. Any other ending shows what came back, or
    // hides the preview for an empty matrix.
    if (result.status.outcome != Outcome::Cancelled) {
        showPreview(result.dots, false);
    }
}

void PictureDownloadPanel::previewPicture() {
    Operator& op = window_.op();
    const QString path = ChoosePictureFile(op, window_.folder().root());
    // An empty path means no file was chosen, and nothing changes.
    if (path.isEmpty()) {
        return;
    }
    const FieldsRead<PictureFit> fit =
        ReadPictureFit(heightLimitBox_->text(), grayAdjustBox_->text());
    if (!fit.values) {
        fit.refusal->show(op);
        return;
    }
    DrawingSurface surface;
    // Preview prepares on a local surface, while downloads use the member surface_.
    const PreparedPicture prepared = PreparePicture(surface, path, *fit.values);
    if (!prepared.sizeLine.isEmpty()) {
        sizeLine_->setText(prepared.sizeLine);
        sizeLine_->show();
    }
    if (prepared.refusal) {
        op.message(prepared.refusal->text, prepared.refusal->title, prepared.refusal->icon);
        return;
    }
    showPreview(prepared.dots, false);
}

void PictureDownloadPanel::sendDisplayParams() {
    // The placement comes from the two position fields as typed. The look byte comes from the
    // background and black/white indices.
    SendDisplayParamsFromPanel(
        window_, PlacementFromFields(horizontalOffsetBox_->text(), verticalPositionBox_->text()),
        LookByte(backgroundList_->currentIndex(), blackWhiteList_->currentIndex()));
}

}  // namespace zimu::app
