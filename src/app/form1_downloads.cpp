// The picture panel's downloads and the text panel: the handlers read the
// fields, call DownloadPicture / DownloadCharacters and put back what comes back
// (size line, gray adjust, countdown, preview).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "app/form1.h"
#include "app/panel_colours.h"
#include "app/widget_factory.h"
#include "graphics/character_download.h"
#include "graphics/download_preparation.h"
#include "graphics/glyph_lists.h"
#include "graphics/picture_download.h"
#include "graphics/picture_file.h"
#include "graphics/preview.h"
#include "graphics/vertical_layout.h"

namespace zimu::app {

namespace {

// The lines the mirror box shows: its paragraphs as wrapped at its width.
QStringList displayLines(const QPlainTextEdit* box) {
    // A block without a layout or lines yet counts as one line; otherwise each wrapped line is cut
    // from the block's text, so a block "ABCDEF" wrapped after four characters gives "ABCD" and
    // "EF".
    QStringList lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

QString withCrLf(QString text) {
    // Each line feed becomes a carriage return plus line feed, so two lines joined by one line
    // feed end up joined by both characters.
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

// Picture and character download buttons with their preview controls, placed in twips on Frame12
// and wired to the handlers below.
void Form1::buildDownloadControls() {
    Command30 =
        named<QPushButton>(QStringLiteral("Command30"), QStringLiteral("图片下载"), Frame12);
    place(Command30, 120, 3050, 1500, 450);
    previewPictureButton =
        named<QPushButton>(QStringLiteral("previewPictureButton"), QStringLiteral("预览"), Frame12);
    place(previewPictureButton, 1700, 3050, 1000, 450);
    previewLabel = named<QLabel>(QStringLiteral("previewLabel"), Frame12);
    previewLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A mid grey, so that white ink and a transparent background both show.
    previewLabel->setStyleSheet(QStringLiteral("QLabel#previewLabel { background: #808080; }"));
    place(previewLabel, 120, 3600, 3300, 1400);
    previewLabel->hide();

    // Beside the caption box, beyond the frame's lower edge like the text panel.
    Command31 =
        named<QPushButton>(QStringLiteral("Command31"), QStringLiteral("<< 字符下载"), Frame12);
    place(Command31, 9200, 5520, 1500, 400);
    previewCharactersButton = named<QPushButton>(QStringLiteral("previewCharactersButton"),
                                                 QStringLiteral("字符预览"), Frame12);
    place(previewCharactersButton, 10800, 5520, 1100, 400);

    connect(Command30, &QPushButton::clicked, this, &Form1::Command30_Click);
    connect(Command31, &QPushButton::clicked, this, &Form1::Command31_Click);
    connect(previewPictureButton, &QPushButton::clicked, this, &Form1::previewPicture);
    connect(previewCharactersButton, &QPushButton::clicked, this, &Form1::previewCharacters);
    connect(RichTextBox4, &QTextEdit::textChanged, this, &Form1::RichTextBox4_Change);
    // Each radio button passes its own index: 0 restores horizontal writing, 1 lays the caption
    // out vertically.
    for (int i = 0; i < 2; ++i) {
        connect(Option5[i], &QRadioButton::clicked, this, [this, i] { Option5_Click(i); });
    }
}

void Form1::showPreview(const DotMatrix& dots, bool characters) {
    // An empty matrix hides any earlier preview; the download handlers pass one when their fields
    // are refused.
    if (dots.columns <= 0 || dots.rows <= 0) {
        previewLabel->hide();
        return;
    }
    // Characters take both the colour and the background choice, pictures only the colour.
    const PreviewColours colours =
        characters ? CharacterPreviewColours(Combo27->currentIndex(), Combo13->currentIndex())
                   : PicturePreviewColours(Combo27->currentIndex());
    const QImage image = PreviewImage(dots, colours);
    const QSize box = previewLabel->size();
    // Scaled to fit the label with its aspect ratio kept; the fast transformation does no
    // smoothing, so each dot stays a sharp block rather than a blurred one.
    previewLabel->setPixmap(
        QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation)));
    // The tooltip gives the matrix size, for example "48 x 32" for 48 columns and 32 rows.
    previewLabel->setToolTip(QString::number(dots.columns) + QStringLiteral(" x ") +
                             QString::number(dots.rows));
    previewLabel->show();
    previewLabel->raise();
}

void Form1::putBackDownload(const DownloadResult& result) {
    // Only a non-empty size line replaces the label, so a download that produced none leaves the
    // earlier line showing.
    if (!result.sizeLine.isEmpty()) {
        Label37->setText(result.sizeLine);
        Label37->show();
    }
}

void Form1::putBackGrayAdjust() {
    // The field is rewritten in the form GrayAdjustTextForSending returns, and only when that form
    // differs from what was typed.
    const QString gray = GrayAdjustTextForSending(Text23->text());
    if (gray != Text23->text()) {
        Text23->setText(gray);
    }
}

void Form1::Command30_Click() {
    PicturePanel panel;
    panel.heightLimitText = Text5->text();
    panel.horizontalOffsetText = Text22->text();
    panel.verticalPositionText = Text9->text();
    panel.grayAdjustText = Text23->text();
    panel.colourIndex = Combo27->currentIndex();
    // Every field is read before the file dialog: a value that cannot be sent
    // stops the download before the operator has chosen anything.
    const FieldsRead<PictureValues> read = readPictureFields(panel);
    // Run before the refusal check, so the gray field is rewritten even when the download stops.
    putBackGrayAdjust();
    if (!read.values) {
        read.refusal->show(*op_);
        showPreview(DotMatrix(), false);
        return;
    }
    DownloadHooks hooks;
    hooks.showSizeLine = [this](const QString& line) {
        // The hook is called from the worker thread; onGuiThread hands the label update to the
        // window's thread, which owns the widgets.
        deviceOp_->onGuiThread([this, &line] {
            Label37->setText(line);
            Label37->show();
        });
    };
    // The targets are read here on the window's thread, before the worker starts.
    const TargetSet sendTo = targets();
    DownloadResult result;
    runOffThread([&] {
        result = DownloadPicture(*link_, *deviceOp_, surface_, sendTo, *read.values, hooks);
    });
    putBackDownload(result);
    // A cancelled download keeps whatever preview was shown before.
    if (result.status.outcome != Outcome::Cancelled) {
        showPreview(result.dots, false);
    }
}

// The caption as typed: while vertical writing is shown, the saved horizontal text.
static QString typedCaption(const QTextEdit* box, bool vertical, const QString& saved) {
    // While vertical writing is shown the box holds the laid-out text, so the horizontal text
    // saved by Option5_Click is used instead.
    return withCrLf(vertical ? saved : box->toPlainText());
}

void Form1::Command31_Click() {
    CharacterFieldTexts texts;
    texts.dotSizeText = Text12->text();
    texts.horizontalOffsetText = Text22->text();
    texts.verticalPositionText = Text9->text();
    texts.displayTimeText = Text15->text();
    const FieldsRead<CharacterFieldValues> read = readCharacterFields(texts);
    // The gray field is rewritten here as well, though the character fields read above do not
    // include it.
    putBackGrayAdjust();
    if (!read.values) {
        read.refusal->show(*op_);
        showPreview(DotMatrix(), true);
        return;
    }
    CharacterDownload download;
    download.captionText = typedCaption(RichTextBox4, Option5[1]->isChecked(), horizontalText_);
    download.glyphs = typedGlyphs(read.values->dotSize);
    download.placement = read.values->placement;
    download.displayTime = read.values->displayTime;
    download.colourIndex = Combo27->currentIndex();
    download.backgroundIndex = Combo13->currentIndex();
    download.sendMode = sendMode();
    DownloadHooks hooks;
    // Called from the worker with a number of seconds; the countdown then runs on the window's
    // thread against the display-time field Text15.
    hooks.startCountdown = [this](int seconds) {
        deviceOp_->onGuiThread([this, seconds] { startCountdown(seconds, Text15); });
    };
    const TargetSet sendTo = targets();
    DownloadResult result;
    runOffThread([&] {
        result = DownloadCharacters(*link_, *deviceOp_, surface_, sendTo, download, hooks);
    });
    putBackDownload(result);
    // Unlike the picture download, the preview follows every outcome, and an empty result hides
    // it.
    showPreview(result.dots, true);
}

void Form1::previewPicture() {
    // The file is chosen first here, and nothing reaches the device: the picture is prepared on a
    // local surface, leaving surface_ to the downloads.
    const QString path = ChoosePictureFile(*op_);
    if (path.isEmpty()) {
        return;
    }
    const FieldsRead<PictureFit> fit = readPictureFit(Text5->text(), Text23->text());
    if (!fit.values) {
        fit.refusal->show(*op_);
        return;
    }
    DrawingSurface surface;
    const PreparedPicture prepared = PreparePicture(surface, path, *fit.values);
    // The size line is shown even when the picture is then refused.
    if (!prepared.sizeLine.isEmpty()) {
        Label37->setText(prepared.sizeLine);
        Label37->show();
    }
    if (prepared.refusal) {
        op_->message(prepared.refusal->text, prepared.refusal->title, prepared.refusal->icon);
        return;
    }
    showPreview(prepared.dots, false);
}

GlyphSettings Form1::typedGlyphs(int dotSize) const {
    GlyphSettings glyphs;
    glyphs.fontFamily = Combo16->currentText();
    glyphs.dotSize = dotSize;
    // currentIndex is -1 when a list has no selection; max maps that to 0.
    glyphs.lineSpacing = std::max(0, Combo4->currentIndex());
    glyphs.verticalShift = VerticalShiftFromIndex(Combo15->currentIndex());
    glyphs.heightIncrease = std::max(0, Combo17->currentIndex());
    glyphs.bold = Check4->isChecked();
    glyphs.verticalWriting = Option5[1]->isChecked();
    return glyphs;
}

void Form1::previewCharacters() {
    const bool vertical = Option5[1]->isChecked();
    // toInt gives 0 for text that is not a number, for example "abc", so the preview then quietly
    // does nothing.
    const GlyphSettings glyphs = typedGlyphs(Text12->text().toInt());
    if (glyphs.dotSize <= 0) {
        return;
    }
    DrawingSurface surface;
    const PreparedCharacters prepared =
        PrepareCharacters(surface, glyphs, typedCaption(RichTextBox4, vertical, horizontalText_));
    if (prepared.refusal) {
        op_->message(prepared.refusal->text, prepared.refusal->title, prepared.refusal->icon);
        return;
    }
    showPreview(prepared.dots, true);
}

void Form1::RichTextBox4_Change() {
    // Text13 mirrors the caption only during horizontal writing; in vertical writing Option5_Click
    // sets it itself.
    if (!Option5[1]->isChecked()) {
        Text13->setPlainText(RichTextBox4->toPlainText());
    }
}

void Form1::Option5_Click(int index) {
    // Back to horizontal: the saved text returns, editable and with the default background, and
    // the vertical button may be clicked again.
    if (index == 0) {
        RichTextBox4->setReadOnly(false);
        setBoxBackground(RichTextBox4, QColor());
        RichTextBox4->setPlainText(horizontalText_);
        Option5[1]->setEnabled(true);
        return;
    }
    horizontalText_ = RichTextBox4->toPlainText();
    // The vertical button is disabled so a second click cannot save the laid-out text as the
    // horizontal one.
    Option5[1]->setEnabled(false);
    // Text13 first takes the horizontal text so that its wrapping at its own width decides the
    // lines passed to VerticalLayout.
    Text13->setPlainText(horizontalText_);
    const QString laidOut = VerticalLayout(displayLines(Text13));
    RichTextBox4->setPlainText(laidOut);
    Text13->setPlainText(laidOut);
    // The box is read-only while vertical, since the saved horizontal text, not the box, is what
    // gets sent.
    RichTextBox4->setReadOnly(true);
    setBoxBackground(RichTextBox4, inactiveBorderColour());
}

// The text panel lies beyond Frame12's right and lower edges; the menu brings it
// into the free space beside the picture panel.
void Form1::showTextPanel() {
    if (!Frame12->isVisible()) {
        selectSendMode(5);
    }
    // The address book would cover the caption box.
    Frame13->hide();
    Frame9->hide();
    place(Frame16, 3600, 120, 3600, 3400);
    place(Text15, 7400, 600, 900, 330);
    // The display-time label is found by its text among Frame12's direct children and moved beside
    // Text15.
    for (QLabel* label : Frame12->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == QStringLiteral("显示时间")) {
            place(label, 7400, 300, 1000, 300);
        }
    }
    place(RichTextBox4, 3600, 3600, 5800, 700);
    place(Command31, 7400, 1100, 1800, 450);
    place(previewCharactersButton, 7400, 1650, 1800, 450);
    // Each moved control is shown and raised so it sits above the frames it now overlaps.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame16, Text15, RichTextBox4, Command31,
                                                      previewCharactersButton}) {
        w->show();
        w->raise();
    }
}

}  // namespace zimu::app
