// The caption editor of send modes 0-3 and its two panel routines (scrolling,
// static captions in the built-in fonts).
#include "app/panels/caption_editor_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include "app/control_lists.h"
#include "app/panel_colours.h"
#include "app/panels/stored_caption_text.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "captions/caption_encoding.h"
#include "captions/static_params_file.h"
#include "fields/caption_fields.h"
#include "graphics/glyph_lists.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu::app {

namespace {

// Default texts for static modes 2 and 3, indexed by mode minus 2. They are used when a mode has
// neither cached nor stored text.
const std::array<QString, 2> kStaticDefaults = {QStringLiteral("静止内置大号字库"),
                                                QStringLiteral("静止内置小号字库")};

}  // namespace

CaptionEditorPanel::CaptionEditorPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame4"));
    // Opaque like a frame of the desktop: it covers the port label it overlaps.
    setAutoFillBackground(true);

    editor_ = Named<QTextEdit>(IndexedName(QStringLiteral("RichTextBox1"), 0), this);
    // The editor takes plain text only, so toPlainText gives back exactly what was typed or shown.
    editor_->setAcceptRichText(false);
    at_.place(editor_, 120, 240, 9000, 1920);

    auto* timeLabel =
        Named<QLabel>(QStringLiteral("Label18"), QStringLiteral("秒后自动关闭"), this);
    autoCloseBox_ = Named<QLineEdit>(QStringLiteral("Text18"), QStringLiteral("0"), this);
    at_.place(autoCloseBox_, 9360, 240, 700, 330);
    at_.place(timeLabel, 10100, 270, 1500, 300);

    upperLine_ = NamedLine(QStringLiteral("Line7"), this);
    middleLine_ = NamedLine(QStringLiteral("Line8"), this);
    lowerLine_ = NamedLine(QStringLiteral("Line9"), this);
    at_.place(upperLine_, 120, 2200, 9000, 30);
    at_.place(middleLine_, 120, 2260, 9000, 30);
    at_.place(lowerLine_, 120, 2320, 9000, 30);
    // The three lines start hidden; showScrollMode and showStaticMode hide them again.
    for (QFrame* f : {upperLine_, middleLine_, lowerLine_}) {
        f->hide();
    }

    // Fields of the caption send that are not part of this window's layout yet.
    unplacedText10_ = Named<QLineEdit>(QStringLiteral("Text10"), this);
    unplacedText19_ = Named<QLineEdit>(QStringLiteral("Text19"), this);
    unplacedList22_ = Named<QComboBox>(QStringLiteral("Combo22"), this);
    unplacedList23_ = Named<QComboBox>(QStringLiteral("Combo23"), this);
    messageList_ = Named<QListWidget>(QStringLiteral("ListView2"), this);
    boldOption_ = Named<QCheckBox>(QStringLiteral("Check2"), QStringLiteral("粗体"), this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{unplacedText10_, unplacedText19_, unplacedList22_,
                                         unplacedList23_, messageList_, boldOption_}) {
        w->hide();
    }

    // Static caption parameters, shown in modes 2 and 3 under the editor.
    staticParamsFrame_ = Named<QGroupBox>(QStringLiteral("Frame7"), this);
    // Frame7 spans 1620 to 2400 twips, overlapping the editor's full height of 240 to 2160. The
    // static modes therefore shrink the editor.
    at_.place(staticParamsFrame_, 120, 1620, 9300, 780);
    staticParamsFrame_->hide();
    lineSpacingList_ = Named<QComboBox>(QStringLiteral("Combo5"), staticParamsFrame_);
    lineSpacingList_->addItems(LineSpacingEntries());
    horizontalOffsetBox_ =
        Named<QLineEdit>(QStringLiteral("Text4"), QStringLiteral("5"), staticParamsFrame_);
    verticalPositionBox_ =
        Named<QLineEdit>(QStringLiteral("Text21"), QStringLiteral("150"), staticParamsFrame_);
    brightnessList_ = Named<QComboBox>(QStringLiteral("Combo26"), staticParamsFrame_);
    brightnessList_->addItems(BrightnessEntries());
    backgroundList_ = Named<QComboBox>(QStringLiteral("Combo21"), staticParamsFrame_);
    backgroundList_->addItems(BackgroundEntries());
    at_.placeWithLabel(QStringLiteral("行距"), lineSpacingList_, 120, 60, 500, 800);
    at_.placeWithLabel(QStringLiteral("水平偏移"), horizontalOffsetBox_, 1620, 60, 900, 700);
    at_.placeWithLabel(QStringLiteral("垂直位置"), verticalPositionBox_, 3420, 60, 900, 700);
    at_.placeWithLabel(QStringLiteral("亮度"), brightnessList_, 5220, 60, 500, 1500);
    at_.placeWithLabel(QStringLiteral("背景"), backgroundList_, 5220, 420, 500, 2200);

    // The send buttons and the boot option sit on the window itself.
    refreshButton_ = Named<QPushButton>(IndexedName(QStringLiteral("Command25"), 0),
                                        QStringLiteral("刷新发送"), parent);
    appendButton_ = Named<QPushButton>(IndexedName(QStringLiteral("Command25"), 1),
                                       QStringLiteral("追加发送"), parent);
    // The append button (1800 to 2300) sits just above the refresh button (2400 to 3000).
    at_.place(refreshButton_, 9600, 2400, 2000, 600);
    at_.place(appendButton_, 9600, 1800, 2000, 500);
    bootOption_ =
        Named<QCheckBox>(QStringLiteral("Check5"), QStringLiteral("并保存为开机信息"), parent);
    at_.place(bootOption_, 7200, 3480, 2300, 330);

    connect(bootOption_, &QCheckBox::clicked, this, &CaptionEditorPanel::followBootOption);
    // The argument tells sendCaption which button was pressed: false for refresh, true for append.
    connect(refreshButton_, &QPushButton::clicked, this, [this] { sendCaption(false); });
    connect(appendButton_, &QPushButton::clicked, this, [this] { sendCaption(true); });
    // What the operator types is the current mode's text at once.
    connect(editor_, &QTextEdit::textChanged, this,
            [this] { modeTexts_.editorChanged(window_.sendMode(), typedCaption()); });

    // Each checked field runs its check on every change of text, including text set by code.
    checkOnChange(autoCloseBox_, CheckCaptionDisplayTime);
    checkOnChange(horizontalOffsetBox_, CheckStaticHorizontalOffset);
    checkOnChange(verticalPositionBox_, CheckStaticVerticalPosition);
}

void CaptionEditorPanel::checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&)) {
    // On rejection the message is shown and the corrected text is set. That fires textChanged
    // again, so the correction is checked in turn.
    connect(box, &QLineEdit::textChanged, this, [this, box, check] {
        const FieldCheck result = check(box->text());
        if (!result.accepted) {
            result.show(window_.op());
            box->setText(result.correctedText);
        }
    });
}

void CaptionEditorPanel::showText(const QString& text) {
    // The blocker mutes the editor's signals until the end of this scope. Text shown here never
    // reaches modeTexts_ as typed.
    const QSignalBlocker quiet(editor_);
    editor_->setPlainText(text);
}

void CaptionEditorPanel::moveSendButtonsToStartTops() {
    // The x positions are kept; the tops become 1500 and 2500 twips.
    at_.moveTo(refreshButton_, at_.rectTwips(refreshButton_).x(), 1500);
    at_.moveTo(appendButton_, at_.rectTwips(appendButton_).x(), 2500);
}

void CaptionEditorPanel::applyStartDefaults() {
    // The mode caches are emptied, so each mode loads its text again the first time it is shown.
    modeTexts_ = ModeTexts();
    brightnessList_->setCurrentIndex(0);
    backgroundList_->setCurrentIndex(6);
    lineSpacingList_->setCurrentIndex(5);
}

void CaptionEditorPanel::restoreScrollText(const QString& text) {
    showText(text);
    // Mode 0's cache also takes the text, so switching back to mode 0 shows it without reading the
    // file.
    modeTexts_.setText(0, text);
}

void CaptionEditorPanel::showScrollMode(int mode, const QString& title) {
    // An invalid colour puts back the standard box colour, for example after a countdown colour.
    SetBoxBackground(editor_, QColor());
    refreshButton_->show();
    appendButton_->show();
    at_.place(refreshButton_, 9600, 2400, 2000, 600);
    const QRect append = at_.rectTwips(appendButton_);
    // The append button keeps its x and moves back to a top of 1800 twips.
    at_.place(appendButton_, append.x(), 1800, 2000, 500);
    for (QFrame* f : {upperLine_, middleLine_, lowerLine_}) {
        f->hide();
    }
    bootOption_->setChecked(false);

    // The steps above run for any mode; everything below runs only for modes 0 and 1.
    if (mode != 0 && mode != 1) {
        return;
    }

    staticParamsFrame_->hide();
    unplacedText10_->hide();
    const QRect editor = at_.rectTwips(editor_);
    at_.place(editor_, editor.x(), editor.y(), 9000, 1920);
    editor_->setEnabled(true);
    editor_->show();
    refreshButton_->setText(QStringLiteral("刷新发送"));
    for (QWidget* w : std::initializer_list<QWidget*>{unplacedText19_, lineSpacingList_,
                                                      unplacedList22_, unplacedList23_}) {
        w->setEnabled(true);
    }

    // The cache comes first, then the mode's file. An empty file leaves both the editor and the
    // cache as they were.
    if (!modeTexts_.text(mode).isEmpty()) {
        showText(modeTexts_.text(mode));
    } else {
        const QString stored =
            LoadCaptionText(window_.folder(), window_.op(), ModeTextFileName(mode));
        if (!stored.isEmpty()) {
            showText(stored);
            modeTexts_.setText(mode, stored);
        }
    }

    editor_->setReadOnly(false);
    appendButton_->setText(QStringLiteral("追加发送"));
    const QRect refresh = at_.rectTwips(refreshButton_);
    // The append button moves to the refresh button's x, so the two stack in one column.
    at_.moveTo(appendButton_, refresh.x(), at_.rectTwips(appendButton_).y());
    messageList_->hide();
    refreshButton_->show();
    appendButton_->show();
    setTitle(title);
}

void CaptionEditorPanel::showStaticMode(int mode, const QString& title) {
    // Any mode other than 2 or 3 changes nothing here.
    if (mode != 2 && mode != 3) {
        return;
    }
    SetBoxBackground(editor_, QColor());
    // In the static modes the refresh button alone fills the column, 950 twips high from a top of
    // 1800.
    at_.place(refreshButton_, 9700, 1800, 2000, 950);
    // The static send needs its button: it is shown here as well (a picture mode hid it).
    refreshButton_->show();
    appendButton_->hide();
    // The editor keeps its top-left corner. From a top of 240, a height of 1350 ends at 1590, just
    // above Frame7 at 1620.
    const QRect editor = at_.rectTwips(editor_);
    // Clear of the countdown field on its right.
    at_.place(editor_, editor.x(), editor.y(), 9150, 1350);
    editor_->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{upperLine_, middleLine_, lowerLine_,
                                                      unplacedText10_, boldOption_}) {
        w->hide();
    }
    bootOption_->setChecked(false);
    show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{unplacedText19_, unplacedList22_, unplacedList23_}) {
        w->setEnabled(false);
    }
    lineSpacingList_->setEnabled(true);
    refreshButton_->setText(QStringLiteral("刷新发送"));

    // A valid colour also turns on auto-fill, so Frame7 is painted over whatever lies under it.
    SetPanelBackground(staticParamsFrame_, InactiveBorderColour());
    staticParamsFrame_->show();
    editor_->show();

    // A static mode is never left empty. With no cache and no file, mode 2 takes
    // kStaticDefaults[0] and mode 3 takes kStaticDefaults[1].
    if (modeTexts_.text(mode).isEmpty()) {
        const QString stored =
            LoadCaptionText(window_.folder(), window_.op(), ModeTextFileName(mode));
        modeTexts_.setText(mode, stored.isEmpty() ? kStaticDefaults[mode - 2] : stored);
    }
    showText(modeTexts_.text(mode));

    setTitle(title);
    // The parameters are read again each time a static mode is shown, so the other static mode's
    // values never carry over.
    applyStaticCaptionSettings(mode);
}

void CaptionEditorPanel::applyStaticCaptionSettings(int mode) {
    // The mode's file over the initial values, the initial values without one: the
    // same values zimu-cli starts from, whatever the other static mode left here.
    const StaticParamsEntry stored = StaticParamsOfMode(window_.folder(), mode);
    lineSpacingList_->setCurrentIndex(stored.params.lineSpacing);
    horizontalOffsetBox_->setText(stored.horizontalOffsetText);
    verticalPositionBox_->setText(stored.verticalPositionText);
    brightnessList_->setCurrentIndex(stored.params.brightness);
    backgroundList_->setCurrentIndex(stored.params.background);
}

void CaptionEditorPanel::hideForPictureModes() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{unplacedText10_, refreshButton_, appendButton_}) {
        w->hide();
    }
}

void CaptionEditorPanel::setBootOptionVisible(bool visible) {
    bootOption_->setVisible(visible);
}

void CaptionEditorPanel::redrawEditor() {
    // Hiding the editor and showing it again, with events processed after each step, forces a
    // repaint. Pending events of any kind run here too.
    editor_->hide();
    QCoreApplication::processEvents();
    editor_->show();
    QCoreApplication::processEvents();
}

void CaptionEditorPanel::showEditor() {
    editor_->setVisible(true);
}

QPoint CaptionEditorPanel::editorTopLeft() const {
    // The editor's origin is mapped through this frame into the window's coordinates.
    return editor_->mapTo(parentWidget(), QPoint(0, 0));
}

QString CaptionEditorPanel::captionText() const {
    return editor_->toPlainText();
}

CaptionFields CaptionEditorPanel::fields() const {
    // The raw editor text, with LF line breaks; typedCaption gives the normalised form instead.
    CaptionFields f;
    f.text = editor_->toPlainText();
    f.saveAsBoot = bootOption_->isChecked();
    f.autoCloseText = autoCloseBox_->text();
    f.lineSpacingIndex = lineSpacingList_->currentIndex();
    f.horizontalOffsetText = horizontalOffsetBox_->text();
    f.verticalPositionText = verticalPositionBox_->text();
    f.brightnessIndex = brightnessList_->currentIndex();
    f.backgroundIndex = backgroundList_->currentIndex();
    return f;
}

QString CaptionEditorPanel::modeText(int mode) const {
    return modeTexts_.text(mode);
}

void CaptionEditorPanel::setModeText(int mode, const QString& text) {
    modeTexts_.setText(mode, text);
}

QString CaptionEditorPanel::typedCaption() const {
    return NormaliseCaptionText(editor_->toPlainText());
}

SavedControls CaptionEditorPanel::staticCaptionSettings() {
    // The two offsets are read as numbers bounded to 0-860 and 0-620. The order matches the lines
    // of the saved settings.
    return {ListIndex(lineSpacingList_), NumberField(horizontalOffsetBox_, 0, 860),
            NumberField(verticalPositionBox_, 0, 620), ListIndex(brightnessList_),
            ListIndex(backgroundList_)};
}

void CaptionEditorPanel::followBootOption() {
    // The caption follows the check mark on each click of Check5.
    refreshButton_->setText(bootOption_->isChecked() ? QStringLiteral("保存为开机")
                                                     : QStringLiteral("刷新发送"));
}

}  // namespace zimu::app
