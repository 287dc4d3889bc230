// The text-to-picture panel: its controls on the picture frame, the dot size
// check on every change, vertical writing, and the handlers that read the fields,
// call DownloadCharacters or PrepareCharacters and put back what comes back
// (size line, gray adjust, countdown, preview).
#include "app/panels/character_download_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "app/gui_thread_operator.h"
#include "app/panel_colours.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "captions/caption_encoding.h"
#include "fields/number_fields.h"
#include "graphics/character_download.h"
#include "graphics/download_limits.h"
#include "graphics/download_preparation.h"
#include "graphics/glyph_lists.h"
#include "graphics/vertical_layout.h"
#include "operator/operator.h"
#include "send_screens/send_screens.h"

namespace zimu::app {

namespace {

// The lines the mirror box shows once it has the caption box's width: each
// paragraph wrapped as the box wraps it (at word boundaries, else anywhere). Laid
// out here rather than read from the box, which lays out nothing while hidden.
QStringList DisplayLines(const QPlainTextEdit* mirror, int boxWidth) {
    // This is the width the text wraps in: the box width less both frame edges, the always-on
    // scroll bar and the document margin on both sides, and never below 1. For example, boxWidth
    // 600 with frame 1, scroll bar 16 and margin 4 gives 600 - 2 - 16 - 8 = 574.
    const int frame = 2 * mirror->frameWidth();
    const int scrollBar = mirror->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mirror);
    const qreal margins = 2 * mirror->document()->documentMargin();
    const qreal width = qMax<qreal>(1, boxWidth - frame - scrollBar - margins);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    // Each paragraph gets its own QTextLayout in the mirror's font, so the lines break where the
    // box would break them.
    for (QTextBlock block = mirror->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, mirror->font());
        layout.setTextOption(option);
        layout.beginLayout();
        const int before = static_cast<int>(lines.size());
        // Lines are created until the layout has no text left, each one limited to width, and the
        // slice of the paragraph it holds is kept.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // If the layout made no line for this paragraph, the paragraph goes in whole, so every
        // block yields at least one line.
        if (lines.size() == before) {
            lines << text;
        }
    }
    return lines;
}

// The caption as typed: while vertical writing is shown, the saved horizontal text.
QString TypedCaption(const QTextEdit* box, bool vertical, const QString& saved) {
    // In vertical writing the box holds the laid-out text, so the saved horizontal text is used
    // instead. Both texts pass through CaptionWithCrLf.
    return CaptionWithCrLf(vertical ? saved : box->toPlainText());
}

}  // namespace

// The panel is a QObject child of the picture frame, so the frame owns it. buildTextPanel must run
// before buildButtons, which connects to the caption box and the two writing options made there.
CharacterDownloadPanel::CharacterDownloadPanel(WindowServices& window,
                                               PictureDownloadPanel& pictureFrame)
    : QObject(&pictureFrame), window_(window), pictureFrame_(pictureFrame), at_(window.twips()) {
    buildTextPanel();
    buildButtons();

    // A refused dot size is shown and replaced by its corrected text. That setText fires
    // textChanged again, so the corrected text is checked too. The default "32" is set before this
    // connection and is never checked.
    connect(dotSizeBox_, &QLineEdit::textChanged, this, [this] {
        const FieldCheck result = CheckDotSize(dotSizeBox_->text());
        if (!result.accepted) {
            result.show(window_.op());
            dotSizeBox_->setText(result.correctedText);
        }
    });
}

void CharacterDownloadPanel::buildTextPanel() {
    QWidget* frame = &pictureFrame_;
    // The text panel lies beyond the frame's right and lower edges.
    timeLabel_ = new QLabel(QStringLiteral("显示时间"), frame);
    at_.place(timeLabel_, 9840, 300, 1000, 300);
    displayTimeBox_ = Named<QLineEdit>(QStringLiteral("Text15"), QStringLiteral("0"), frame);
    at_.place(displayTimeBox_, 9840, 600, 900, 330);
    captionBox_ = Named<QTextEdit>(QStringLiteral("RichTextBox4"), frame);
    // Only plain text is accepted, so toPlainText returns what was typed or pasted.
    captionBox_->setAcceptRichText(false);
    captionBox_->setPlainText(QStringLiteral("欢迎使用多功能彩色滚动字幕机。"));
    at_.place(captionBox_, 120, 5520, 9000, 400);
    // The mirror wraps at its own width and always keeps its vertical scroll bar, which is the bar
    // DisplayLines subtracts.
    mirrorBox_ = Named<QPlainTextEdit>(QStringLiteral("Text13"), frame);
    mirrorBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mirrorBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    at_.place(mirrorBox_, 120, 6000, 9000, 1200);
    mirrorBox_->hide();

    textStylesFrame_ = Named<QGroupBox>(QStringLiteral("Frame15"), frame);
    // This frame is created hidden and never placed.
    textStylesFrame_->hide();

    glyphFrame_ = Named<QGroupBox>(QStringLiteral("Frame16"), frame);
    at_.place(glyphFrame_, 9900, 1000, 3600, 4200);
    horizontalOption_ = Named<QRadioButton>(IndexedName(QStringLiteral("Option5"), 0),
                                            QStringLiteral("文字横排"), glyphFrame_);
    verticalOption_ = Named<QRadioButton>(IndexedName(QStringLiteral("Option5"), 1),
                                          QStringLiteral("文字纵排"), glyphFrame_);
    horizontalOption_->setChecked(true);
    at_.place(horizontalOption_, 120, 120, 1500, 330);
    at_.place(verticalOption_, 1700, 120, 1500, 330);
    // Rows sit 420 apart from 540, with each label 30 below its control's top; row 2 puts the dot
    // size box at 1380 and its label at 1410.
    auto glyphRow = [this](const QString& caption, QWidget* control, int index) {
        const int top = 540 + index * 420;
        auto* label = new QLabel(caption, glyphFrame_);
        at_.place(label, 120, top + 30, 1600, 300);
        at_.place(control, 1750, top, 1700, 330);
    };
    fontList_ = Named<QComboBox>(QStringLiteral("Combo16"), glyphFrame_);
    lineSpacingList_ = Named<QComboBox>(QStringLiteral("Combo4"), glyphFrame_);
    lineSpacingList_->addItems(LineSpacingEntries());
    dotSizeBox_ = Named<QLineEdit>(QStringLiteral("Text12"), QStringLiteral("32"), glyphFrame_);
    verticalAdjustList_ = Named<QComboBox>(QStringLiteral("Combo15"), glyphFrame_);
    heightIncreaseList_ = Named<QComboBox>(QStringLiteral("Combo17"), glyphFrame_);
    glyphRow(QStringLiteral("字体"), fontList_, 0);
    glyphRow(QStringLiteral("行距"), lineSpacingList_, 1);
    glyphRow(QStringLiteral("字符点阵"), dotSizeBox_, 2);
    glyphRow(QStringLiteral("字符垂直调整"), verticalAdjustList_, 3);
    glyphRow(QStringLiteral("增高"), heightIncreaseList_, 4);
    boldOption_ = Named<QCheckBox>(QStringLiteral("Check4"), QStringLiteral("粗体"), glyphFrame_);
    // Bold starts checked.
    boldOption_->setChecked(true);
    at_.place(boldOption_, 120, 2700, 1200, 330);
    bootOption_ =
        Named<QCheckBox>(QStringLiteral("Check7"), QStringLiteral("并设为开机"), glyphFrame_);
    at_.place(bootOption_, 1700, 2700, 1500, 600);
}

void CharacterDownloadPanel::buildButtons() {
    QWidget* frame = &pictureFrame_;
    // Beside the caption box, beyond the frame's lower edge like the text panel.
    downloadButton_ =
        Named<QPushButton>(QStringLiteral("Command31"), QStringLiteral("<< 字符下载"), frame);
    // Like the text panel, the buttons start beyond the frame's lower edge until
    // bringTextPanelIntoView moves them.
    at_.place(downloadButton_, 9200, 5520, 1500, 400);
    previewButton_ = Named<QPushButton>(QStringLiteral("previewCharactersButton"),
                                        QStringLiteral("字符预览"), frame);
    at_.place(previewButton_, 10800, 5520, 1100, 400);

    connect(downloadButton_, &QPushButton::clicked, this,
            &CharacterDownloadPanel::downloadCharacters);
    connect(previewButton_, &QPushButton::clicked, this,
            &CharacterDownloadPanel::previewCharacters);
    // Every caption edit goes through onCaptionChanged, including the setPlainText calls in the
    // writing handlers.
    connect(captionBox_, &QTextEdit::textChanged, this, &CharacterDownloadPanel::onCaptionChanged);
    connect(horizontalOption_, &QRadioButton::clicked, this,
            &CharacterDownloadPanel::showHorizontalWriting);
    connect(verticalOption_, &QRadioButton::clicked, this,
            &CharacterDownloadPanel::showVerticalWriting);
}

void CharacterDownloadPanel::applyStartDefaults(const QStringList& fontNames) {
    lineSpacingList_->setCurrentIndex(5);
    mirrorBox_->setPlainText(
        QStringLiteral("·74HC595串并行输出芯片及其应用程序\r\n"
                       "·NE5532制作的耳机放大器\r\n"
                       "·红外线摄像机的原理特性及其选择"));
    // Each list is cleared before it is filled, so a second call replaces the entries rather than
    // adding to them.
    fontList_->clear();
    fontList_->addItems(fontNames);
    fontList_->setCurrentIndex(0);
    heightIncreaseList_->clear();
    heightIncreaseList_->addItems(HeightIncreaseEntries());
    heightIncreaseList_->setCurrentIndex(0);
    verticalAdjustList_->clear();
    verticalAdjustList_->addItems(VerticalAdjustEntries());
    verticalAdjustList_->setCurrentIndex(kVerticalAdjustAsDrawnIndex);
}

void CharacterDownloadPanel::enterPictureMode() {
    // The "\r\n" puts the boot option's caption on two lines.
    bootOption_->setText(QStringLiteral("并设为\r\n 开机"));
    // The mirror keeps its own position and height and takes only the caption box's width, so both
    // boxes wrap alike.
    const QRect mirror = at_.rectTwips(mirrorBox_);
    at_.place(mirrorBox_, mirror.x(), mirror.y(), at_.rectTwips(captionBox_).width(),
              mirror.height());
    mirrorBox_->setPlainText(captionBox_->toPlainText());
}

void CharacterDownloadPanel::moveFontListToFrameEdge() {
    // The home position is recorded only on the first move, so repeated calls keep the spot beside
    // the label rather than the edge.
    if (!fontListHome_) {
        fontListHome_ = fontList_->pos();
    }
    fontList_->move(0, fontList_->y());
}

void CharacterDownloadPanel::putFontListBack() {
    // This does nothing unless the list was moved. The reset lets the next move record the home
    // again.
    if (fontListHome_) {
        fontList_->move(*fontListHome_);
        fontListHome_.reset();
    }
}

void CharacterDownloadPanel::hideTextStyles() {
    textStylesFrame_->hide();
}

QString CharacterDownloadPanel::captionText() const {
    return captionBox_->toPlainText();
}

void CharacterDownloadPanel::setCaptionText(const QString& text) {
    captionBox_->setPlainText(text);
}

void CharacterDownloadPanel::setMirrorText(const QString& text) {
    mirrorBox_->setPlainText(text);
}

SavedControls CharacterDownloadPanel::glyphSettings() {
    // The order here is the order of the saved lines.
    return {CheckedField(dotSizeBox_, CheckDotSize),
            ListIndex(lineSpacingList_),
            ListIndex(fontList_),
            ListIndex(verticalAdjustList_),
            ListIndex(heightIncreaseList_),
            CheckState(boldOption_)};
}

void CharacterDownloadPanel::downloadCharacters() {
    CharacterFieldTexts texts;
    texts.dotSizeText = dotSizeBox_->text();
    texts.horizontalOffsetText = pictureFrame_.horizontalOffsetText();
    texts.verticalPositionText = pictureFrame_.verticalPositionText();
    texts.displayTimeText = displayTimeBox_->text();
    // The dot size, both offsets and the display time are all read together, and any one of them
    // can refuse.
    const FieldsRead<CharacterFieldValues> read = ReadCharacterFields(texts);
    // The gray adjust is put back before the read is checked, so a refused read resets it too.
    pictureFrame_.putBackGrayAdjust();
    if (!read.values) {
        read.refusal->show(window_.op());
        // A refused read clears the preview with an empty DotMatrix.
        pictureFrame_.showPreview(DotMatrix(), true);
        return;
    }
    CharacterDownload download;
    download.captionText = TypedCaption(captionBox_, verticalOption_->isChecked(), horizontalText_);
    download.glyphs = typedGlyphs(read.values->dotSize);
    download.placement = read.values->placement;
    download.displayTime = read.values->displayTime;
    download.colourIndex = pictureFrame_.blackWhiteIndex();
    download.backgroundIndex = pictureFrame_.backgroundIndex();
    download.sendMode = window_.sendMode();
    // The hooks run during the off-thread download, and each one hands its work to the window's
    // thread through onGuiThread.
    GuiThreadOperator& deviceOp = window_.deviceOp();
    DownloadHooks hooks;
    hooks.startCountdown = [this, &deviceOp](int seconds) {
        deviceOp.onGuiThread([this, seconds] { window_.startCountdown(seconds, displayTimeBox_); });
    };
    // The preview and the size line show the characters' picture as it goes out.
    hooks.showDots = [this, &deviceOp](const DotMatrix& dots) {
        deviceOp.onGuiThread([this, &dots] {
            pictureFrame_.showSizeLine(PictureSizeLine(dots.columns, dots.rows));
            pictureFrame_.showPreview(dots, true);
        });
    };
    // The targets are read on the window's thread before the download starts.
    const TargetSet sendTo = window_.targets();
    DownloadResult result;
    window_.runOffThread([&] {
        // Downloads draw on the member surface_, while the preview and sendScreen each draw on a
        // local surface.
        result = DownloadCharacters(window_.link(), deviceOp, surface_, sendTo, download, hooks);
    });
    // The result's values go back to the picture frame first, then its dots become the final
    // preview.
    pictureFrame_.putBackDownload(result);
    pictureFrame_.showPreview(result.dots, true);
}

GlyphSettings CharacterDownloadPanel::typedGlyphs(int dotSize) const {
    GlyphSettings glyphs;
    glyphs.fontFamily = fontList_->currentText();
    glyphs.dotSize = dotSize;
    // currentIndex is -1 when a list has no selection, and std::max turns that into 0. The
    // vertical adjust index is passed as it stands to VerticalShiftFromIndex.
    glyphs.lineSpacing = std::max(0, lineSpacingList_->currentIndex());
    glyphs.verticalShift = VerticalShiftFromIndex(verticalAdjustList_->currentIndex());
    glyphs.heightIncrease = std::max(0, heightIncreaseList_->currentIndex());
    glyphs.bold = boldOption_->isChecked();
    glyphs.verticalWriting = verticalOption_->isChecked();
    return glyphs;
}

void CharacterDownloadPanel::previewCharacters() {
    const bool vertical = verticalOption_->isChecked();
    // The dot size is parsed here without the field check. Text that is not a positive integer
    // (toInt gives 0 for "abc") makes the preview return with no message.
    const GlyphSettings glyphs = typedGlyphs(dotSizeBox_->text().toInt());
    if (glyphs.dotSize <= 0) {
        return;
    }
    DrawingSurface surface;
    const PreparedCharacters prepared =
        PrepareCharacters(surface, glyphs, TypedCaption(captionBox_, vertical, horizontalText_));
    // A refusal from PrepareCharacters is shown with its own text, title and icon, and nothing is
    // previewed.
    if (prepared.refusal) {
        window_.op().message(prepared.refusal->text, prepared.refusal->title,
                             prepared.refusal->icon);
        return;
    }
    pictureFrame_.showPreview(prepared.dots, true);
}

// This reads the same fields as downloadCharacters, but it shows nothing, leaves the gray adjust
// alone and draws on a local surface.
std::optional<preview::ScreenState> CharacterDownloadPanel::sendScreen() const {
    CharacterFieldTexts texts;
    texts.dotSizeText = dotSizeBox_->text();
    texts.horizontalOffsetText = pictureFrame_.horizontalOffsetText();
    texts.verticalPositionText = pictureFrame_.verticalPositionText();
    texts.displayTimeText = displayTimeBox_->text();
    const FieldsRead<CharacterFieldValues> read = ReadCharacterFields(texts);
    if (!read.values) {
        return std::nullopt;
    }
    DrawingSurface surface;
    const PreparedCharacters prepared =
        PrepareCharacters(surface, typedGlyphs(read.values->dotSize),
                          TypedCaption(captionBox_, verticalOption_->isChecked(), horizontalText_));
    if (prepared.refusal) {
        return std::nullopt;
    }
    return CharacterSendScreen(prepared.dots, read.values->placement,
                               pictureFrame_.blackWhiteIndex(), pictureFrame_.backgroundIndex());
}

void CharacterDownloadPanel::onCaptionChanged() {
    // While vertical writing is checked, the mirror keeps the laid-out text that
    // showVerticalWriting put there.
    if (!verticalOption_->isChecked()) {
        mirrorBox_->setPlainText(captionBox_->toPlainText());
    }
    // While the caption reads horizontally it is the text "文字横排" brings back.
    if (!captionBox_->isReadOnly()) {
        horizontalText_ = captionBox_->toPlainText();
    }
}

void CharacterDownloadPanel::showHorizontalWriting() {
    // The box is made writable before the text goes back, so the onCaptionChanged that
    // setPlainText fires stores the same text into horizontalText_ again.
    captionBox_->setReadOnly(false);
    SetBoxBackground(captionBox_, QColor());
    captionBox_->setPlainText(horizontalText_);
    // verticalOption_ is disabled while the laid-out text shows. A second click there would save
    // the laid-out text as the typed one in the line that starts showVerticalWriting.
    verticalOption_->setEnabled(true);
}

void CharacterDownloadPanel::showVerticalWriting() {
    horizontalText_ = captionBox_->toPlainText();
    verticalOption_->setEnabled(false);
    // The mirror is given the typed text so that DisplayLines wraps the typed caption at the
    // caption box's width.
    mirrorBox_->setPlainText(horizontalText_);
    const QString laidOut = VerticalLayout(DisplayLines(mirrorBox_, captionBox_->width()));
    // Read-only first: the laid-out text must not count as the typed one.
    captionBox_->setReadOnly(true);
    captionBox_->setPlainText(laidOut);
    // The mirror is set here because onCaptionChanged skips it while vertical writing is checked.
    mirrorBox_->setPlainText(laidOut);
    // The inactive border colour marks the caption box as read-only.
    SetBoxBackground(captionBox_, InactiveBorderColour());
}

void CharacterDownloadPanel::bringTextPanelIntoView() {
    // Places are recorded only when the list is empty, so a second call while in view does not
    // store the in-view geometry. Geometry is kept in pixels, and timeLabel_ is recorded and moved
    // too.
    if (textPanelPlaces_.empty()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{glyphFrame_, displayTimeBox_, timeLabel_, captionBox_,
                                             downloadButton_, previewButton_}) {
            textPanelPlaces_.emplace_back(w, w->geometry());
        }
    }
    at_.place(glyphFrame_, 3600, 120, 3600, 3400);
    at_.place(displayTimeBox_, 7400, 600, 900, 330);
    at_.place(timeLabel_, 7400, 300, 1000, 300);
    at_.place(captionBox_, 3600, 3600, 5800, 700);
    at_.place(downloadButton_, 7400, 1100, 1800, 450);
    at_.place(previewButton_, 7400, 1650, 1800, 450);
    // The moved controls are shown and raised above the frame's other children. timeLabel_ is
    // moved but not raised.
    for (QWidget* w : std::initializer_list<QWidget*>{glyphFrame_, displayTimeBox_, captionBox_,
                                                      downloadButton_, previewButton_}) {
        w->show();
        w->raise();
    }
}

void CharacterDownloadPanel::putTextPanelBack() {
    // Each control gets its recorded pixel geometry back. Clearing the list makes textPanelInView
    // false and lets the next bringTextPanelIntoView record again.
    for (const auto& [w, place] : textPanelPlaces_) {
        w->setGeometry(place);
    }
    textPanelPlaces_.clear();
}

}  // namespace zimu::app
