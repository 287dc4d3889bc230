// The static picture and text editor: its controls, the field checks on every
// change, and the handlers that read the fields, call DownloadPicture /
// DownloadCharacters and put back what comes back (size line, gray adjust,
// countdown, preview).
#include "app/panels/picture_text_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "app/control_lists.h"
#include "app/gui_thread_operator.h"
#include "app/panel_colours.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "captions/caption_encoding.h"
#include "fields/number_fields.h"
#include "graphics/character_download.h"
#include "graphics/display_params.h"
#include "graphics/download_preparation.h"
#include "graphics/glyph_lists.h"
#include "graphics/picture_download.h"
#include "graphics/picture_file.h"
#include "graphics/preview.h"
#include "graphics/vertical_layout.h"
#include "operator/operator.h"
#include "settings/program_folder.h"

namespace zimu::app {

namespace {

// The lines the mirror box shows once it has the caption box's width: each
// paragraph wrapped as the box wraps it (at word boundaries, else anywhere). Laid
// out here rather than read from the box, which lays out nothing while hidden.
QStringList displayLines(const QPlainTextEdit* mirror, int boxWidth) {
    // Both frame edges are taken off the box width, since frameWidth gives one side only.
    const int frame = 2 * mirror->frameWidth();
    // The scroll bar's width comes off too, because the mirror box keeps its vertical scroll bar
    // always on and so never has the full width for text.
    const int scrollBar = mirror->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mirror);
    const qreal margins = 2 * mirror->document()->documentMargin();
    // For example, with boxWidth 600, a frame of 1, a 17-pixel scroll bar and a document margin of
    // 4, each line gets 600 - 2 - 17 - 8 = 573. The floor of 1 keeps the width positive when the
    // box is narrower than its frame, scroll bar and margins.
    const qreal width = qMax<qreal>(1, boxWidth - frame - scrollBar - margins);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    // Each block is one paragraph of the mirror's text, so its line breaks are kept and only long
    // paragraphs wrap.
    for (QTextBlock block = mirror->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, mirror->font());
        layout.setTextOption(option);
        layout.beginLayout();
        // The count before layout shows whether this paragraph added any line.
        const int before = static_cast<int>(lines.size());
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Every line gets the same width, so the text wraps as it would in a box of that
            // width, in the mirror's own font.
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // If the layout made no line for this paragraph, the paragraph is still added whole, so
        // the output keeps one entry for it.
        if (lines.size() == before) {
            lines << text;
        }
    }
    return lines;
}

// The caption as typed: while vertical writing is shown, the saved horizontal text.
QString typedCaption(const QTextEdit* box, bool vertical, const QString& saved) {
    // In vertical mode the box holds the laid-out text, which is read-only, so the text sent or
    // previewed is the horizontal text saved before the switch.
    return CaptionWithCrLf(vertical ? saved : box->toPlainText());
}

}  // namespace

PictureTextPanel::PictureTextPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(parent), window_(window), at_(window.twips()) {
    // The object name is what the style sheet selector below matches.
    setObjectName(QStringLiteral("Frame12"));
    // The #Frame12 selector drops the border of this group box only; the inner group boxes keep
    // theirs.
    setStyleSheet(QStringLiteral("QGroupBox#Frame12 { border: 0px; }"));
    // The build order matters: the button connections need RichTextBox4 and Option5 from
    // buildTextPanel, and the checks below need boxes from both panels.
    buildPicturePanel();
    buildTextPanel();
    buildDownloadButtons();

    // Field checks on every change.
    auto checkOnChange = [this](QLineEdit* box, FieldCheck (*check)(const QString&)) {
        // textChanged also fires on setText, so writing the corrected text below runs the check
        // again on that text.
        connect(box, &QLineEdit::textChanged, this, [this, box, check] {
            // A refused value gets its message shown, and its box gets the checker's corrected
            // text.
            const FieldCheck result = check(box->text());
            if (!result.accepted) {
                result.show(window_.op());
                box->setText(result.correctedText);
            }
        });
    };
    // Text12 is the dot size; Text5, Text22, Text9 and Text23 are the picture fields.
    checkOnChange(Text12, CheckDotSize);
    checkOnChange(Text5, CheckHeightLimit);
    checkOnChange(Text22, CheckHorizontalOffset);
    checkOnChange(Text9, CheckVerticalPosition);
    checkOnChange(Text23, CheckGrayAdjust);
}

void PictureTextPanel::buildPicturePanel() {
    picturePanel = named<QGroupBox>(QStringLiteral("picturePanel"),
                                    QStringLiteral("图片下载（仅限样式0）"), this);
    // The placement works in twips from the window, so its coordinates scale with the window's
    // twip size.
    at_.place(picturePanel, 120, 120, 3300, 2500);
    auto row = [this](const QString& caption, QWidget* control, int index) {
        // Rows are 420 apart, and each label sits 30 lower than its control. For index 4 (gray
        // adjust), top = 330 + 4 × 420 = 2010, so the label is at 2040.
        const int top = 330 + index * 420;
        auto* label = new QLabel(caption, picturePanel);
        at_.place(label, 150, top + 30, 1500, 300);
        at_.place(control, 1700, top, 1350, 330);
    };
    Combo27 = named<QComboBox>(QStringLiteral("Combo27"), picturePanel);
    Combo27->addItems(blackWhiteEntries());
    // These are the start values of offset, position, height limit and gray adjust, before any
    // saved settings replace them.
    Text22 = named<QLineEdit>(QStringLiteral("Text22"), QStringLiteral("1"), picturePanel);
    Text9 = named<QLineEdit>(QStringLiteral("Text9"), QStringLiteral("470"), picturePanel);
    Text5 = named<QLineEdit>(QStringLiteral("Text5"), QStringLiteral("550"), picturePanel);
    Text23 = named<QLineEdit>(QStringLiteral("Text23"), QStringLiteral("50"), picturePanel);
    row(QStringLiteral("图片黑/白"), Combo27, 0);
    row(QStringLiteral("水平偏移"), Text22, 1);
    row(QStringLiteral("垂直位移"), Text9, 2);
    row(QStringLiteral("图片限制高度"), Text5, 3);
    row(QStringLiteral("灰度调整"), Text23, 4);
    // Combo13 stays hidden, but its index is still read for the character preview colours, the
    // look byte and the saved settings.
    Combo13 = named<QComboBox>(QStringLiteral("Combo13"), picturePanel);
    Combo13->addItems(backgroundEntries());
    Combo13->hide();
    // Label37 stays hidden until a download or preview gives a size line.
    Label37 = named<QLabel>(QStringLiteral("Label37"), QStringLiteral("L37"), this);
    at_.place(Label37, 120, 2700, 3300, 300);
    Label37->hide();
}

void PictureTextPanel::buildTextPanel() {
    // The text panel lies beyond the frame's right and lower edges.
    timeLabel_ = new QLabel(QStringLiteral("显示时间"), this);
    at_.place(timeLabel_, 9840, 300, 1000, 300);
    Text15 = named<QLineEdit>(QStringLiteral("Text15"), QStringLiteral("0"), this);
    at_.place(Text15, 9840, 600, 900, 330);
    RichTextBox4 = named<QTextEdit>(QStringLiteral("RichTextBox4"), this);
    // Rich text is refused, so pasted formatting never enters the caption.
    RichTextBox4->setAcceptRichText(false);
    RichTextBox4->setPlainText(QStringLiteral("欢迎使用多功能彩色滚动字幕机。"));
    at_.place(RichTextBox4, 120, 5520, 9000, 400);
    Text13 = named<QPlainTextEdit>(QStringLiteral("Text13"), this);
    // The mirror wraps at its own width with a fixed scroll bar, which is what displayLines
    // reproduces when it lays out vertical writing.
    Text13->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text13->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    at_.place(Text13, 120, 6000, 9000, 1200);
    Text13->hide();

    // Frame15 is created hidden and never placed; hideTextStyles only hides it again.
    Frame15 = named<QGroupBox>(QStringLiteral("Frame15"), this);
    Frame15->hide();

    Frame16 = named<QGroupBox>(QStringLiteral("Frame16"), this);
    at_.place(Frame16, 9900, 1000, 3600, 4200);
    Option5[0] = named<QRadioButton>(indexedName(QStringLiteral("Option5"), 0),
                                     QStringLiteral("文字横排"), Frame16);
    Option5[1] = named<QRadioButton>(indexedName(QStringLiteral("Option5"), 1),
                                     QStringLiteral("文字纵排"), Frame16);
    // Horizontal writing is the starting state, so horizontalText_ follows every edit from the
    // start.
    Option5[0]->setChecked(true);
    at_.place(Option5[0], 120, 120, 1500, 330);
    at_.place(Option5[1], 1700, 120, 1500, 330);
    auto glyphRow = [this](const QString& caption, QWidget* control, int index) {
        // Glyph rows start below the writing-direction buttons: index 2 (dot size) has top 540 +
        // 840 = 1380.
        const int top = 540 + index * 420;
        auto* label = new QLabel(caption, Frame16);
        at_.place(label, 120, top + 30, 1600, 300);
        at_.place(control, 1750, top, 1700, 330);
    };
    Combo16 = named<QComboBox>(QStringLiteral("Combo16"), Frame16);
    Combo4 = named<QComboBox>(QStringLiteral("Combo4"), Frame16);
    Combo4->addItems(LineSpacingEntries());
    // The dot size starts at 32 and is checked on each change like the picture fields.
    Text12 = named<QLineEdit>(QStringLiteral("Text12"), QStringLiteral("32"), Frame16);
    Combo15 = named<QComboBox>(QStringLiteral("Combo15"), Frame16);
    Combo17 = named<QComboBox>(QStringLiteral("Combo17"), Frame16);
    glyphRow(QStringLiteral("字体"), Combo16, 0);
    glyphRow(QStringLiteral("行距"), Combo4, 1);
    glyphRow(QStringLiteral("字符点阵"), Text12, 2);
    glyphRow(QStringLiteral("字符垂直调整"), Combo15, 3);
    glyphRow(QStringLiteral("增高"), Combo17, 4);
    Check4 = named<QCheckBox>(QStringLiteral("Check4"), QStringLiteral("粗体"), Frame16);
    Check4->setChecked(true);
    at_.place(Check4, 120, 2700, 1200, 330);
    Check7 = named<QCheckBox>(QStringLiteral("Check7"), QStringLiteral("并设为开机"), Frame16);
    at_.place(Check7, 1700, 2700, 1500, 600);
}

void PictureTextPanel::buildDownloadButtons() {
    Command30 = named<QPushButton>(QStringLiteral("Command30"), QStringLiteral("图片下载"), this);
    at_.place(Command30, 120, 3050, 1500, 450);
    previewPictureButton =
        named<QPushButton>(QStringLiteral("previewPictureButton"), QStringLiteral("预览"), this);
    at_.place(previewPictureButton, 1700, 3050, 1000, 450);
    previewLabel = named<QLabel>(QStringLiteral("previewLabel"), this);
    previewLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A mid grey, so that white ink and a transparent background both show.
    previewLabel->setStyleSheet(QStringLiteral("QLabel#previewLabel { background: #808080; }"));
    at_.place(previewLabel, 120, 4020, 3300, 1250);
    previewLabel->hide();

    // Beside the caption box, beyond the frame's lower edge like the text panel.
    Command31 =
        named<QPushButton>(QStringLiteral("Command31"), QStringLiteral("<< 字符下载"), this);
    at_.place(Command31, 9200, 5520, 1500, 400);
    previewCharactersButton = named<QPushButton>(QStringLiteral("previewCharactersButton"),
                                                 QStringLiteral("字符预览"), this);
    at_.place(previewCharactersButton, 10800, 5520, 1100, 400);

    // Command30 starts the picture download, Command14 sends only the display parameters, and
    // Command31 starts the character download.
    connect(Command30, &QPushButton::clicked, this, &PictureTextPanel::Command30_Click);
    displayParamsButton_ =
        named<QPushButton>(QStringLiteral("Command14"), QStringLiteral("修改并保存显示参数"), this);
    at_.place(displayParamsButton_, 120, 3550, 2580, 420);
    connect(displayParamsButton_, &QPushButton::clicked, this, &PictureTextPanel::Command14_Click);
    connect(Command31, &QPushButton::clicked, this, &PictureTextPanel::Command31_Click);
    connect(previewPictureButton, &QPushButton::clicked, this, &PictureTextPanel::previewPicture);
    connect(previewCharactersButton, &QPushButton::clicked, this,
            &PictureTextPanel::previewCharacters);
    connect(RichTextBox4, &QTextEdit::textChanged, this, &PictureTextPanel::RichTextBox4_Change);
    // clicked fires only on the operator's click, not on setChecked, so setting the buttons in
    // code does not run the switch.
    for (int i = 0; i < 2; ++i) {
        connect(Option5[i], &QRadioButton::clicked, this, [this, i] { Option5_Click(i); });
    }
}

void PictureTextPanel::applyStartDefaults(const QStringList& fontNames) {
    // These start indices fix the background, line spacing and black/white entries before any
    // saved settings are applied.
    Combo13->setCurrentIndex(6);
    Combo4->setCurrentIndex(5);
    Combo27->setCurrentIndex(1);
    Text13->setPlainText(
        QStringLiteral("·74HC595串并行输出芯片及其应用程序\r\n"
                       "·NE5532制作的耳机放大器\r\n"
                       "·红外线摄像机的原理特性及其选择"));
    // Each list is cleared before it is filled, so calling this again does not repeat entries.
    Combo16->clear();
    Combo16->addItems(fontNames);
    Combo16->setCurrentIndex(0);
    Combo17->clear();
    Combo17->addItems(HeightIncreaseEntries());
    Combo17->setCurrentIndex(0);
    Combo15->clear();
    Combo15->addItems(VerticalAdjustEntries());
    // The vertical adjust list starts at its as-drawn entry rather than at its first one.
    Combo15->setCurrentIndex(kVerticalAdjustAsDrawnIndex);
}

void PictureTextPanel::enterPictureMode() {
    // The \r\n splits the checkbox caption over two lines in this mode.
    Check7->setText(QStringLiteral("并设为\r\n 开机"));
    show();
    const QRect mirror = at_.rectTwips(Text13);
    // The mirror keeps its own position and height and takes only the caption box's width, so it
    // wraps the same text the same way.
    at_.place(Text13, mirror.x(), mirror.y(), at_.rectTwips(RichTextBox4).width(), mirror.height());
    Text13->setPlainText(RichTextBox4->toPlainText());
}

void PictureTextPanel::moveFontListToFrameEdge() {
    // This uses move in pixels, not twips: x becomes 0 inside Frame16 and y is kept.
    Combo16->move(0, Combo16->y());
}

void PictureTextPanel::hideTextStyles() {
    Frame15->hide();
}

QString PictureTextPanel::captionText() const {
    return RichTextBox4->toPlainText();
}

void PictureTextPanel::setCaptionText(const QString& text) {
    RichTextBox4->setPlainText(text);
}

void PictureTextPanel::setMirrorText(const QString& text) {
    Text13->setPlainText(text);
}

SavedControls PictureTextPanel::pictureSettings() {
    // The order of the entries follows the saved file's lines as the header lists them, so
    // reordering would shift every saved value.
    return {checkedField(Text12, CheckDotSize),
            listIndex(Combo4),
            listIndex(Combo16),
            listIndex(Combo15),
            listIndex(Combo17),
            checkState(Check4),
            checkedField(Text22, CheckHorizontalOffset),
            checkedField(Text9, CheckVerticalPosition),
            listIndex(Combo13),
            checkedField(Text23, CheckGrayAdjust),
            listIndex(Combo27)};
}

void PictureTextPanel::showPreview(const DotMatrix& dots, bool characters) {
    // A download or preview with no dots clears the preview instead of showing an empty image.
    if (dots.columns <= 0 || dots.rows <= 0) {
        previewLabel->hide();
        return;
    }
    // Characters are coloured by both the black/white choice and the background, while a picture
    // uses the black/white choice only.
    const PreviewColours colours =
        characters ? CharacterPreviewColours(Combo27->currentIndex(), Combo13->currentIndex())
                   : PicturePreviewColours(Combo27->currentIndex());
    const QImage image = PreviewImage(dots, colours);
    const QSize box = previewLabel->size();
    // The image is scaled to fit the label with its aspect ratio kept and no smoothing, so single
    // dots stay sharp.
    previewLabel->setPixmap(
        QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation)));
    // The tooltip gives the size in dots before scaling, for example "64 x 16".
    previewLabel->setToolTip(QString::number(dots.columns) + QStringLiteral(" x ") +
                             QString::number(dots.rows));
    previewLabel->show();
    // raise puts the preview above sibling controls, such as the text panel once it is brought
    // into view.
    previewLabel->raise();
}

void PictureTextPanel::putBackDownload(const DownloadResult& result) {
    // An empty size line leaves the previous text and visibility of Label37 as they were.
    if (!result.sizeLine.isEmpty()) {
        Label37->setText(result.sizeLine);
        Label37->show();
    }
}

void PictureTextPanel::putBackGrayAdjust() {
    const QString gray = GrayAdjustTextForSending(Text23->text());
    // The box is only written when the value changed, since setText fires textChanged and the
    // field check again.
    if (gray != Text23->text()) {
        Text23->setText(gray);
    }
}

void PictureTextPanel::Command30_Click() {
    zimu::PicturePanel panel;
    panel.heightLimitText = Text5->text();
    panel.horizontalOffsetText = Text22->text();
    panel.verticalPositionText = Text9->text();
    panel.grayAdjustText = Text23->text();
    panel.colourIndex = Combo27->currentIndex();
    // Every field is read before the file dialog: a value that cannot be sent
    // stops the download before the operator has chosen anything.
    const FieldsRead<PictureValues> read = readPictureFields(panel);
    // The gray box is brought up to its sent form even when the fields are refused.
    putBackGrayAdjust();
    if (!read.values) {
        read.refusal->show(window_.op());
        // A refusal also clears the preview, so no stale picture stays beside the message.
        showPreview(DotMatrix(), false);
        return;
    }
    GuiThreadOperator& deviceOp = window_.deviceOp();
    DownloadHooks hooks;
    hooks.pictureFolder = window_.folder().root();
    // The download calls this hook off the GUI thread, so the label change is passed through
    // deviceOp to the GUI thread.
    hooks.showSizeLine = [this, &deviceOp](const QString& line) {
        deviceOp.onGuiThread([this, &line] {
            Label37->setText(line);
            Label37->show();
        });
    };
    // Targets are read here, on the GUI thread, so the worker never asks the window for them.
    const TargetSet sendTo = window_.targets();
    DownloadResult result;
    // Everything is captured by reference, and result is read right after this call returns.
    window_.runOffThread([&] {
        result = DownloadPicture(window_.link(), deviceOp, surface_, sendTo, *read.values, hooks);
    });
    putBackDownload(result);
    // A cancelled download leaves the last preview in place; any other outcome shows the returned
    // dots, and empty dots hide it.
    if (result.status.outcome != Outcome::Cancelled) {
        showPreview(result.dots, false);
    }
}

void PictureTextPanel::Command31_Click() {
    CharacterFieldTexts texts;
    texts.dotSizeText = Text12->text();
    texts.horizontalOffsetText = Text22->text();
    texts.verticalPositionText = Text9->text();
    texts.displayTimeText = Text15->text();
    // Only dot size, offsets, position and display time are checked here. The caption and glyph
    // settings are taken as they stand.
    const FieldsRead<CharacterFieldValues> read = readCharacterFields(texts);
    putBackGrayAdjust();
    if (!read.values) {
        read.refusal->show(window_.op());
        showPreview(DotMatrix(), true);
        return;
    }
    CharacterDownload download;
    // Option5[1] is vertical writing, so a vertical caption is sent from its saved horizontal
    // form.
    download.captionText = typedCaption(RichTextBox4, Option5[1]->isChecked(), horizontalText_);
    download.glyphs = typedGlyphs(read.values->dotSize);
    download.placement = read.values->placement;
    download.displayTime = read.values->displayTime;
    download.colourIndex = Combo27->currentIndex();
    // Characters carry the background index; a picture download carries only the colour.
    download.backgroundIndex = Combo13->currentIndex();
    download.sendMode = window_.sendMode();
    GuiThreadOperator& deviceOp = window_.deviceOp();
    DownloadHooks hooks;
    // The countdown runs on Text15, the display time box, once the device reports the seconds.
    hooks.startCountdown = [this, &deviceOp](int seconds) {
        deviceOp.onGuiThread([this, seconds] { window_.startCountdown(seconds, Text15); });
    };
    const TargetSet sendTo = window_.targets();
    DownloadResult result;
    window_.runOffThread([&] {
        result = DownloadCharacters(window_.link(), deviceOp, surface_, sendTo, download, hooks);
    });
    putBackDownload(result);
    // Unlike the picture download, the preview is updated on every outcome here.
    showPreview(result.dots, true);
}

void PictureTextPanel::Command14_Click() {
    // Only the offset and position are checked before sending, and the look byte comes from the
    // two lists.
    const FieldsRead<PicturePlacement> placement =
        PlacementFromFields(Text22->text(), Text9->text());
    if (!placement.values) {
        placement.refusal->show(window_.op());
        return;
    }
    DisplayParams params;
    params.placement = *placement.values;
    params.look = LookByte(Combo13->currentIndex(), Combo27->currentIndex());
    params.sendMode = window_.sendMode();
    const TargetSet sendTo = window_.targets();
    window_.runOffThread([&] {
        // Shown as it ends: a refusal, the link's failure or "操作完成".
        (void)SendDisplayParams(window_.link(), window_.deviceOp(), sendTo, params);
    });
}

void PictureTextPanel::previewPicture() {
    Operator& op = window_.op();
    // The file is chosen before the fields are checked here, the reverse of Command30. An empty
    // path means the dialog was left without a choice.
    const QString path = ChoosePictureFile(op, window_.folder().root());
    if (path.isEmpty()) {
        return;
    }
    const FieldsRead<PictureFit> fit = readPictureFit(Text5->text(), Text23->text());
    if (!fit.values) {
        fit.refusal->show(op);
        return;
    }
    // A fresh surface is used, so a preview leaves surface_, which the downloads use, untouched.
    DrawingSurface surface;
    const PreparedPicture prepared = PreparePicture(surface, path, *fit.values);
    // The size line is shown before the refusal check, so a picture that is refused still shows
    // the size it had.
    if (!prepared.sizeLine.isEmpty()) {
        Label37->setText(prepared.sizeLine);
        Label37->show();
    }
    if (prepared.refusal) {
        op.message(prepared.refusal->text, prepared.refusal->title, prepared.refusal->icon);
        return;
    }
    showPreview(prepared.dots, false);
}

GlyphSettings PictureTextPanel::typedGlyphs(int dotSize) const {
    GlyphSettings glyphs;
    glyphs.fontFamily = Combo16->currentText();
    glyphs.dotSize = dotSize;
    // A list with no selection gives index -1, which becomes 0 here.
    glyphs.lineSpacing = std::max(0, Combo4->currentIndex());
    glyphs.verticalShift = VerticalShiftFromIndex(Combo15->currentIndex());
    // The height increase uses the same floor of 0 as line spacing.
    glyphs.heightIncrease = std::max(0, Combo17->currentIndex());
    glyphs.bold = Check4->isChecked();
    glyphs.verticalWriting = Option5[1]->isChecked();
    return glyphs;
}

void PictureTextPanel::previewCharacters() {
    const bool vertical = Option5[1]->isChecked();
    // A dot size that is not a number gives 0, and the preview then stops without a message.
    const GlyphSettings glyphs = typedGlyphs(Text12->text().toInt());
    if (glyphs.dotSize <= 0) {
        return;
    }
    DrawingSurface surface;
    const PreparedCharacters prepared =
        PrepareCharacters(surface, glyphs, typedCaption(RichTextBox4, vertical, horizontalText_));
    if (prepared.refusal) {
        window_.op().message(prepared.refusal->text, prepared.refusal->title,
                             prepared.refusal->icon);
        return;
    }
    showPreview(prepared.dots, true);
}

void PictureTextPanel::RichTextBox4_Change() {
    // The mirror follows the caption only in horizontal mode; in vertical mode Option5_Click sets
    // both boxes.
    if (!Option5[1]->isChecked()) {
        Text13->setPlainText(RichTextBox4->toPlainText());
    }
    // While the caption reads horizontally it is the text "文字横排" brings back.
    if (!RichTextBox4->isReadOnly()) {
        horizontalText_ = RichTextBox4->toPlainText();
    }
}

void PictureTextPanel::Option5_Click(int index) {
    if (index == 0) {
        // Read-only is lifted before the text goes back, so the change handler stores the restored
        // text as typed and copies it to the mirror.
        RichTextBox4->setReadOnly(false);
        setBoxBackground(RichTextBox4, QColor());
        RichTextBox4->setPlainText(horizontalText_);
        // The vertical button is disabled while vertical writing is shown. Clicking it again would
        // otherwise store the laid-out text as the horizontal one.
        Option5[1]->setEnabled(true);
        return;
    }
    horizontalText_ = RichTextBox4->toPlainText();
    Option5[1]->setEnabled(false);
    // The mirror gets the horizontal text first, because displayLines wraps the mirror's
    // paragraphs at the caption box's width.
    Text13->setPlainText(horizontalText_);
    const QString laidOut = VerticalLayout(displayLines(Text13, RichTextBox4->width()));
    // Read-only first: the laid-out text must not count as the typed one.
    RichTextBox4->setReadOnly(true);
    RichTextBox4->setPlainText(laidOut);
    Text13->setPlainText(laidOut);
    // The inactive-border colour marks the box as read-only while it shows the laid-out caption.
    setBoxBackground(RichTextBox4, inactiveBorderColour());
}

void PictureTextPanel::bringTextPanelIntoView() {
    // Places are saved only on the first call. A second call before putTextPanelBack keeps the
    // out-of-view places rather than the in-view ones.
    if (textPanelPlaces_.empty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{Frame16, Text15, timeLabel_, RichTextBox4,
                                                          Command31, previewCharactersButton}) {
            // geometry is in pixels, so putTextPanelBack restores it with setGeometry rather than
            // the twip placement.
            textPanelPlaces_.emplace_back(w, w->geometry());
        }
    }
    // These twip places put the glyph frame beside the picture panel and the caption box under it.
    at_.place(Frame16, 3600, 120, 3600, 3400);
    at_.place(Text15, 7400, 600, 900, 330);
    at_.place(timeLabel_, 7400, 300, 1000, 300);
    at_.place(RichTextBox4, 3600, 3600, 5800, 700);
    at_.place(Command31, 7400, 1100, 1800, 450);
    at_.place(previewCharactersButton, 7400, 1650, 1800, 450);
    // Each moved control is shown and raised, so it sits above whatever shares that space.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame16, Text15, RichTextBox4, Command31,
                                                      previewCharactersButton}) {
        w->show();
        w->raise();
    }
}

void PictureTextPanel::putTextPanelBack() {
    // Each control goes back to the pixel geometry saved on the first bringTextPanelIntoView.
    for (const auto& [w, place] : textPanelPlaces_) {
        w->setGeometry(place);
    }
    // Clearing the list lets the next bringTextPanelIntoView save the places afresh.
    textPanelPlaces_.clear();
}

}  // namespace zimu::app
