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

const std::array<QString, 2> kStaticDefaults = {QStringLiteral("静止内置大号字库"),
                                                QStringLiteral("静止内置小号字库")};

}  // namespace

CaptionEditorPanel::CaptionEditorPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame4"));
    // Opaque like a frame of the desktop: it covers the port label it overlaps.
    setAutoFillBackground(true);

    RichTextBox1_0 = named<QTextEdit>(indexedName(QStringLiteral("RichTextBox1"), 0), this);
    RichTextBox1_0->setAcceptRichText(false);
    at_.place(RichTextBox1_0, 120, 240, 9000, 1920);

    auto* timeLabel =
        named<QLabel>(QStringLiteral("Label18"), QStringLiteral("秒后自动关闭"), this);
    Text18 = named<QLineEdit>(QStringLiteral("Text18"), QStringLiteral("0"), this);
    at_.place(Text18, 9360, 240, 700, 330);
    at_.place(timeLabel, 10100, 270, 1500, 300);

    Line7 = namedLine(QStringLiteral("Line7"), this);
    Line8 = namedLine(QStringLiteral("Line8"), this);
    Line9 = namedLine(QStringLiteral("Line9"), this);
    at_.place(Line7, 120, 2200, 9000, 30);
    at_.place(Line8, 120, 2260, 9000, 30);
    at_.place(Line9, 120, 2320, 9000, 30);
    for (QFrame* f : {Line7, Line8, Line9}) {
        f->hide();
    }

    // Fields of the caption send that are not part of this window's layout yet.
    Text10 = named<QLineEdit>(QStringLiteral("Text10"), this);
    Text19 = named<QLineEdit>(QStringLiteral("Text19"), this);
    Combo22 = named<QComboBox>(QStringLiteral("Combo22"), this);
    Combo23 = named<QComboBox>(QStringLiteral("Combo23"), this);
    ListView2 = named<QListWidget>(QStringLiteral("ListView2"), this);
    Check2 = named<QCheckBox>(QStringLiteral("Check2"), QStringLiteral("粗体"), this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Text10, Text19, Combo22, Combo23, ListView2, Check2}) {
        w->hide();
    }

    // Static caption parameters, shown in modes 2 and 3 under the editor.
    Frame7 = named<QGroupBox>(QStringLiteral("Frame7"), this);
    at_.place(Frame7, 120, 1620, 9300, 780);
    Frame7->hide();
    Combo5 = named<QComboBox>(QStringLiteral("Combo5"), Frame7);
    Combo5->addItems(LineSpacingEntries());
    Text4 = named<QLineEdit>(QStringLiteral("Text4"), QStringLiteral("5"), Frame7);
    Text21 = named<QLineEdit>(QStringLiteral("Text21"), QStringLiteral("150"), Frame7);
    Combo26 = named<QComboBox>(QStringLiteral("Combo26"), Frame7);
    Combo26->addItems(brightnessEntries());
    Combo21 = named<QComboBox>(QStringLiteral("Combo21"), Frame7);
    Combo21->addItems(backgroundEntries());
    at_.placeWithLabel(QStringLiteral("行距"), Combo5, 120, 60, 500, 800);
    at_.placeWithLabel(QStringLiteral("水平偏移"), Text4, 1620, 60, 900, 700);
    at_.placeWithLabel(QStringLiteral("垂直位置"), Text21, 3420, 60, 900, 700);
    at_.placeWithLabel(QStringLiteral("亮度"), Combo26, 5220, 60, 500, 1500);
    at_.placeWithLabel(QStringLiteral("背景"), Combo21, 5220, 420, 500, 2200);

    // The send buttons and the boot option sit on the window itself.
    Command25[0] = named<QPushButton>(indexedName(QStringLiteral("Command25"), 0),
                                      QStringLiteral("刷新发送"), parent);
    Command25[1] = named<QPushButton>(indexedName(QStringLiteral("Command25"), 1),
                                      QStringLiteral("追加发送"), parent);
    at_.place(Command25[0], 9600, 2400, 2000, 600);
    at_.place(Command25[1], 9600, 1800, 2000, 500);
    Check5 = named<QCheckBox>(QStringLiteral("Check5"), QStringLiteral("并保存为开机信息"), parent);
    at_.place(Check5, 7200, 3480, 2300, 330);

    connect(Check5, &QCheckBox::clicked, this, &CaptionEditorPanel::Check5_Click);
    connect(Command25[0], &QPushButton::clicked, this, [this] { sendCaption(false); });
    connect(Command25[1], &QPushButton::clicked, this, [this] { sendCaption(true); });
    // What the operator types is the current mode's text at once.
    connect(RichTextBox1_0, &QTextEdit::textChanged, this,
            [this] { modeTexts_.editorChanged(window_.sendMode(), typedCaption()); });

    checkOnChange(Text18, CheckCaptionDisplayTime);
    checkOnChange(Text4, CheckStaticHorizontalOffset);
    checkOnChange(Text21, CheckStaticVerticalPosition);
}

void CaptionEditorPanel::checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&)) {
    connect(box, &QLineEdit::textChanged, this, [this, box, check] {
        const FieldCheck result = check(box->text());
        if (!result.accepted) {
            result.show(window_.op());
            box->setText(result.correctedText);
        }
    });
}

void CaptionEditorPanel::showText(const QString& text) {
    const QSignalBlocker quiet(RichTextBox1_0);
    RichTextBox1_0->setPlainText(text);
}

void CaptionEditorPanel::moveSendButtonsToStartTops() {
    at_.moveTo(Command25[0], at_.rectTwips(Command25[0]).x(), 1500);
    at_.moveTo(Command25[1], at_.rectTwips(Command25[1]).x(), 2500);
}

void CaptionEditorPanel::applyStartDefaults() {
    modeTexts_ = ModeTexts();
    Combo26->setCurrentIndex(0);
    Combo21->setCurrentIndex(6);
    Combo5->setCurrentIndex(5);
}

void CaptionEditorPanel::restoreScrollText(const QString& text) {
    showText(text);
    modeTexts_.setText(0, text);
}

void CaptionEditorPanel::showScrollMode(int mode, const QString& title) {
    setBoxBackground(RichTextBox1_0, QColor());
    Command25[0]->show();
    Command25[1]->show();
    at_.place(Command25[0], 9600, 2400, 2000, 600);
    const QRect append = at_.rectTwips(Command25[1]);
    at_.place(Command25[1], append.x(), 1800, 2000, 500);
    for (QFrame* f : {Line7, Line8, Line9}) {
        f->hide();
    }
    Check5->setChecked(false);

    if (mode != 0 && mode != 1) {
        return;
    }

    Frame7->hide();
    Text10->hide();
    const QRect editor = at_.rectTwips(RichTextBox1_0);
    at_.place(RichTextBox1_0, editor.x(), editor.y(), 9000, 1920);
    RichTextBox1_0->setEnabled(true);
    RichTextBox1_0->show();
    Command25[0]->setText(QStringLiteral("刷新发送"));
    for (QWidget* w : std::initializer_list<QWidget*>{Text19, Combo5, Combo22, Combo23}) {
        w->setEnabled(true);
    }

    if (!modeTexts_.text(mode).isEmpty()) {
        showText(modeTexts_.text(mode));
    } else {
        const QString stored =
            loadCaptionText(window_.folder(), window_.op(), modeTextFileName(mode));
        if (!stored.isEmpty()) {
            showText(stored);
            modeTexts_.setText(mode, stored);
        }
    }

    RichTextBox1_0->setReadOnly(false);
    Command25[1]->setText(QStringLiteral("追加发送"));
    const QRect refresh = at_.rectTwips(Command25[0]);
    at_.moveTo(Command25[1], refresh.x(), at_.rectTwips(Command25[1]).y());
    ListView2->hide();
    Command25[0]->show();
    Command25[1]->show();
    setTitle(title);
}

void CaptionEditorPanel::showStaticMode(int mode, const QString& title) {
    if (mode != 2 && mode != 3) {
        return;
    }
    setBoxBackground(RichTextBox1_0, QColor());
    at_.place(Command25[0], 9700, 1800, 2000, 950);
    // The static send needs its button: it is shown here as well (a picture mode hid it).
    Command25[0]->show();
    Command25[1]->hide();
    const QRect editor = at_.rectTwips(RichTextBox1_0);
    // Clear of the countdown field on its right.
    at_.place(RichTextBox1_0, editor.x(), editor.y(), 9150, 1350);
    RichTextBox1_0->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Line7, Line8, Line9, Text10, Check2}) {
        w->hide();
    }
    Check5->setChecked(false);
    show();
    for (QWidget* w : std::initializer_list<QWidget*>{Text19, Combo22, Combo23}) {
        w->setEnabled(false);
    }
    Combo5->setEnabled(true);
    Command25[0]->setText(QStringLiteral("刷新发送"));

    setPanelBackground(Frame7, inactiveBorderColour());
    Frame7->show();
    RichTextBox1_0->show();

    if (modeTexts_.text(mode).isEmpty()) {
        const QString stored =
            loadCaptionText(window_.folder(), window_.op(), modeTextFileName(mode));
        modeTexts_.setText(mode, stored.isEmpty() ? kStaticDefaults[mode - 2] : stored);
    }
    showText(modeTexts_.text(mode));

    setTitle(title);
    applyStaticCaptionSettings(mode);
}

void CaptionEditorPanel::applyStaticCaptionSettings(int mode) {
    // Applied over -1s: a field still -1 was not in the file (it stopped before it)
    // and keeps what it shows.
    constexpr StaticCaptionParams kNotRead{-1, -1, -1, -1, -1};
    const auto stored = LoadStaticParams(window_.folder(), mode, kNotRead);
    if (!stored) {
        return;
    }
    // In the file's order, as the controls were always set.
    auto setList = [](QComboBox* list, int value) {
        if (value != -1) {
            list->setCurrentIndex(value);
        }
    };
    auto setBox = [](QLineEdit* box, int value) {
        if (value != -1) {
            box->setText(QString::number(value));
        }
    };
    setList(Combo5, stored->lineSpacing);
    setBox(Text4, stored->horizontalOffset);
    setBox(Text21, stored->verticalPosition);
    setList(Combo26, stored->brightness);
    setList(Combo21, stored->background);
}

void CaptionEditorPanel::hideForPictureModes() {
    for (QWidget* w : std::initializer_list<QWidget*>{Text10, Command25[0], Command25[1]}) {
        w->hide();
    }
}

void CaptionEditorPanel::setBootOptionVisible(bool visible) {
    Check5->setVisible(visible);
}

void CaptionEditorPanel::redrawEditor() {
    RichTextBox1_0->hide();
    QCoreApplication::processEvents();
    RichTextBox1_0->show();
    QCoreApplication::processEvents();
}

void CaptionEditorPanel::showEditor() {
    RichTextBox1_0->setVisible(true);
}

QPoint CaptionEditorPanel::editorTopLeft() const {
    return RichTextBox1_0->mapTo(parentWidget(), QPoint(0, 0));
}

QString CaptionEditorPanel::captionText() const {
    return RichTextBox1_0->toPlainText();
}

CaptionFields CaptionEditorPanel::fields() const {
    CaptionFields f;
    f.text = RichTextBox1_0->toPlainText();
    f.saveAsBoot = Check5->isChecked();
    f.autoCloseText = Text18->text();
    f.lineSpacingIndex = Combo5->currentIndex();
    f.horizontalOffsetText = Text4->text();
    f.verticalPositionText = Text21->text();
    f.brightnessIndex = Combo26->currentIndex();
    f.backgroundIndex = Combo21->currentIndex();
    return f;
}

QString CaptionEditorPanel::modeText(int mode) const {
    return modeTexts_.text(mode);
}

void CaptionEditorPanel::setModeText(int mode, const QString& text) {
    modeTexts_.setText(mode, text);
}

QString CaptionEditorPanel::typedCaption() const {
    return CaptionWithCrLf(RichTextBox1_0->toPlainText());
}

SavedControls CaptionEditorPanel::staticCaptionSettings() {
    return {listIndex(Combo5), numberField(Text4, 0, 860), numberField(Text21, 0, 620),
            listIndex(Combo26), listIndex(Combo21)};
}

void CaptionEditorPanel::Check5_Click() {
    Command25[0]->setText(Check5->isChecked() ? QStringLiteral("保存为开机")
                                              : QStringLiteral("刷新发送"));
}

}  // namespace zimu::app
