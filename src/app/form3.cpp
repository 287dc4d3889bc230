/*
 * Builds a font-tool window with fixed pixel geometry. It holds a character list with its
 * distinct-glyph count, font and bold choices for generating a library, a glyph-grid editor with
 * stepping and paint colour, device test buttons and a code-map picture. Each button calls a
 * fonttool function on library_, the library held in memory. Opening a library fills library_ and
 * enables stepping; saving, the header and the code map refuse while library_ is empty. File
 * writes report failures through reportWrite, and device tests run through window_.runOffThread
 * with the window's link and device operator.
 */
#include "app/form3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/glyph_grid.h"
#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "fonttool/character_set.h"
#include "fonttool/code_map.h"
#include "fonttool/font_generation.h"
#include "fonttool/glyph_editing.h"
#include "fonttool/glyph_rendering.h"
#include "fonttool/picture_array.h"
#include "fonttool/tool_files.h"
#include "graphics/font_families.h"
#include "operations/keypad.h"
#include "operator/operator.h"
#include "settings/program_folder.h"

namespace zimu::app {

namespace {

// Named button placed at a pixel rectangle.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent, QRect at) {
    QPushButton* b = Named<QPushButton>(name, caption, parent);
    b->setGeometry(at);
    return b;
}

}  // namespace

// A top-level window (Qt::Window) though it has a parent. paths_ is taken once from the program
// folder at construction.
Form3::Form3(WindowServices& window, QWidget* parent)
    : QWidget(parent, Qt::Window), window_(window), paths_(FontToolPathsIn(window.folder())) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    setFixedSize(1000, 600);
    buildLibraryControls();
    buildEditor();
    buildOtherControls();
    explainButtons();
}

void Form3::buildLibraryControls() {
    characterBox_ = Named<QPlainTextEdit>(QStringLiteral("Text2"), this);
    characterBox_->setGeometry(10, 10, 300, 230);
    characterBox_->setPlainText(DefaultCharacterText());
    distinctCountLabel_ = Named<QLabel>(QStringLiteral("distinctCountLabel"), this);
    distinctCountLabel_->setGeometry(10, 245, 300, 20);
    // Recomputed on every edit: the distinct count of the box's text as GenerationText prepares
    // it.
    const auto showCount = [this] {
        distinctCountLabel_->setText(
            QString::number(DistinctGlyphCount(GenerationText(characterBox_->toPlainText()))));
    };
    showCount();
    connect(characterBox_, &QPlainTextEdit::textChanged, this, showCount);

    auto* fontCaption = new QLabel(QStringLiteral("字体"), this);
    fontCaption->setGeometry(10, 275, 40, 22);
    fontList_ = Named<QComboBox>(QStringLiteral("Combo1"), this);
    fontList_->setGeometry(50, 275, 180, 22);
    const QStringList families = SystemFontFamilies();
    fontList_->addItems(families);
    // The same family zimu-cli's `font generate` takes, so both write the same library.
    fontList_->setCurrentIndex(families.indexOf(DefaultFontFamily(families)));
    boldBox_ = Named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("粗体"), this);
    boldBox_->setGeometry(240, 275, 70, 22);

    generateButton_ =
        Button(QStringLiteral("Command3"), QStringLiteral("生成字库"), this, {10, 305, 145, 28});
    openButton_ =
        Button(QStringLiteral("Command4"), QStringLiteral("打开字库"), this, {165, 305, 145, 28});
    saveButton_ =
        Button(QStringLiteral("Command7"), QStringLiteral("保存字库"), this, {10, 340, 145, 28});
    headerButton_ =
        Button(QStringLiteral("Command8"), QStringLiteral("生成H文件"), this, {165, 340, 145, 28});
    connect(generateButton_, &QPushButton::clicked, this, &Form3::command3Click);
    connect(openButton_, &QPushButton::clicked, this, &Form3::command4Click);
    connect(saveButton_, &QPushButton::clicked, this, &Form3::command7Click);
    connect(headerButton_, &QPushButton::clicked, this, &Form3::command8Click);
}

void Form3::buildEditor() {
    auto* gridFrame = Named<QGroupBox>(QStringLiteral("gridFrame"), this);
    gridFrame->setGeometry(320, 5, 180, 265);
    grid_ = new GlyphGrid(gridFrame);
    grid_->move(10, 15);

    auto* numberCaption = new QLabel(QStringLiteral("字符编号"), this);
    numberCaption->setGeometry(320, 275, 60, 22);
    glyphNumberBox_ = Named<QLineEdit>(QStringLiteral("Text3"), QStringLiteral("60"), this);
    glyphNumberBox_->setGeometry(380, 275, 50, 22);
    stepButtons_[0] = Button(IndexedName(QStringLiteral("Command2"), 0), QStringLiteral("+"), this,
                             {435, 275, 30, 22});
    stepButtons_[1] = Button(IndexedName(QStringLiteral("Command2"), 1), QStringLiteral("-"), this,
                             {470, 275, 30, 22});
    // Index 0 is "+" and index 1 is "-"; the lambda passes the index through.
    for (int i = 0; i < 2; ++i) {
        // Nothing to step through before a library is open.
        stepButtons_[i]->setEnabled(false);
        connect(stepButtons_[i], &QPushButton::clicked, this, [this, i] { command2Click(i); });
    }

    paintFrame_ = Named<QGroupBox>(QStringLiteral("Frame3"), this);
    paintFrame_->setGeometry(320, 300, 180, 40);
    paintOptions_[0] = Named<QRadioButton>(IndexedName(QStringLiteral("Option1"), 0),
                                           QStringLiteral("绿"), paintFrame_);
    paintOptions_[1] = Named<QRadioButton>(IndexedName(QStringLiteral("Option1"), 1),
                                           QStringLiteral("黑"), paintFrame_);
    paintOptions_[0]->setGeometry(10, 12, 70, 22);
    paintOptions_[1]->setGeometry(90, 12, 70, 22);
    paintOptions_[0]->setChecked(true);
    // toggled fires on both check and uncheck, so this one connection covers both colours: green
    // checked paints lit cells, black paints unlit ones.
    connect(paintOptions_[0], &QRadioButton::toggled, this,
            [this](bool lit) { grid_->setPaintLit(lit); });

    confirmButton_ =
        Button(QStringLiteral("Command6"), QStringLiteral("确认修改"), this, {320, 345, 180, 28});
    sendButton_ =
        Button(QStringLiteral("Command9"), QStringLiteral("发送字符"), this, {320, 378, 88, 28});
    clearButton_ =
        Button(QStringLiteral("Command11"), QStringLiteral("清字符显示"), this, {412, 378, 88, 28});
    connect(confirmButton_, &QPushButton::clicked, this, &Form3::command6Click);
    connect(sendButton_, &QPushButton::clicked, this, &Form3::command9Click);
    connect(clearButton_, &QPushButton::clicked, this, &Form3::command11Click);
}

void Form3::buildOtherControls() {
    codeMapButton_ =
        Button(QStringLiteral("Command12"), QStringLiteral("Command12"), this, {10, 380, 145, 28});
    previewButton_ =
        Button(QStringLiteral("Command10"), QStringLiteral("Command10"), this, {10, 415, 145, 28});
    previewCharacterBox_ = Named<QLineEdit>(QStringLiteral("Text4"), QStringLiteral("E"), this);
    previewCharacterBox_->setGeometry(165, 415, 50, 28);
    testPatternButton_ =
        Button(QStringLiteral("Command5"), QStringLiteral("Command5"), this, {10, 450, 145, 28});
    circlesButton_ =
        Button(QStringLiteral("Command1"), QStringLiteral("Command1"), this, {10, 485, 145, 28});
    circleLineBox_ = Named<QLineEdit>(QStringLiteral("Text1"), this);
    circleLineBox_->setGeometry(165, 485, 145, 28);
    connect(codeMapButton_, &QPushButton::clicked, this, &Form3::command12Click);
    connect(previewButton_, &QPushButton::clicked, this, &Form3::command10Click);
    connect(testPatternButton_, &QPushButton::clicked, this, &Form3::command5Click);
    connect(circlesButton_, &QPushButton::clicked, this, &Form3::command1Click);

    codeMap_ = Named<QLabel>(QStringLiteral("Picture2"), this);
    codeMap_->setGeometry(510, 10, 410, 530);
    codeMap_->setPixmap(QPixmap::fromImage(CodeMapBase()));
    surface_ = Named<QLabel>(QStringLiteral("Picture1"), this);
    surface_->setGeometry(320, 415, 180, 180);
    surface_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Form3::showError(const QString& text) {
    window_.op().message(text, QStringLiteral("错误"), Operator::Icon::Error);
}

// Returns true only for a completed write; otherwise it shows the result's message as an error.
bool Form3::reportWrite(const WrittenFiles& written) {
    if (!written.result.done()) {
        showError(written.result.message);
        return false;
    }
    return true;
}

// Generates from the raw box text, the chosen family and the bold box. library_ is left unchanged;
// only command4Click fills it.
void Form3::command3Click() {
    const GeneratedFont font = GenerateFontLibrary(characterBox_->toPlainText(),
                                                   fontList_->currentText(), boldBox_->isChecked());
    if (reportWrite(WriteGeneratedFont(paths_, font))) {
        window_.op().message(QStringLiteral("ok"), QString(), Operator::Icon::None);
    }
}

// On failure, library_ and the step buttons keep their state. On success, the whole library is
// replaced and stepping is enabled.
void Form3::command4Click() {
    LoadedLibrary loaded = ReadLibraryFile(paths_.library);
    if (!loaded.library) {
        showError(loaded.message);
        return;
    }
    library_ = std::move(*loaded.library);
    stepButtons_[0]->setEnabled(true);
    stepButtons_[1]->setEnabled(true);
}

void Form3::command7Click() {
    if (library_.isEmpty()) {
        showError(NoLibraryMessage());
        return;
    }
    reportWrite(SaveLibrary(paths_, library_));
}

void Form3::command8Click() {
    if (library_.isEmpty()) {
        showError(NoLibraryMessage());
        return;
    }
    if (reportWrite(WritePlainHeader(paths_, library_))) {
        window_.op().message(QStringLiteral("ok"), QString(), Operator::Icon::None);
    }
}

// An unreadable number changes nothing. Only "+" consults library_. The grid is redrawn only when
// the number actually moved, but the box always receives the result.
void Form3::command2Click(int index) {
    const GlyphNumber read = ReadGlyphCode(glyphNumberBox_->text());
    if (!read.number) {
        showError(read.refusal);
        return;
    }
    const int g = index == 0 ? NextGlyph(*read.number, library_) : PreviousGlyph(*read.number);
    if (g != *read.number) {
        GlyphCells cells = grid_->cells();
        ShowGlyph(library_, g, cells);
        grid_->setCells(cells);
    }
    glyphNumberBox_->setText(QString::number(g));
}

// Writes the grid's cells into library_ at the number; unlike stepping, the number is read with
// the library passed in.
void Form3::command6Click() {
    const GlyphNumber read = ReadGlyphNumber(glyphNumberBox_->text(), library_);
    if (!read.number) {
        showError(read.refusal);
        return;
    }
    StoreGlyph(grid_->cells(), *read.number, library_);
}

void Form3::command9Click() {
    // The codes name glyphs of the device's font, not of the library open here.
    const GlyphNumber read = ReadFirstShownCode(glyphNumberBox_->text());
    if (!read.number) {
        showError(read.refusal);
        return;
    }
    // Narrowed to 16 bits only after the read succeeded.
    const auto start = static_cast<std::uint16_t>(*read.number);
    // The lambda captures start and this window by reference; the test's result is discarded.
    window_.runOffThread([&] {
        static_cast<void>(
            ShowOverlayTest(window_.link(), window_.deviceOp(), 0, start, kShownCharacterCount));
    });
}

void Form3::command11Click() {
    // The clear result is discarded, so a failure shows nothing here.
    window_.runOffThread(
        [&] { static_cast<void>(ClearOverlayTest(window_.link(), window_.deviceOp())); });
}

// The map is drawn and shown before it is written, so the picture appears even when the write
// fails.
void Form3::command12Click() {
    if (library_.isEmpty()) {
        showError(NoLibraryMessage());
        return;
    }
    const QImage map = DrawCodeMap(library_);
    codeMap_->setPixmap(QPixmap::fromImage(map));
    reportWrite(WriteCodeMap(paths_, library_));
}

// A missing number, or one at or past kDefaultGlyphCount, is refused with a message. An empty
// preview box returns silently. Only the first character is rendered, and never bold, whatever the
// bold box says.
void Form3::command10Click() {
    const GlyphNumber read = ReadGlyphCode(glyphNumberBox_->text());
    const QString character = previewCharacterBox_->text();
    if (!read.number || *read.number >= kDefaultGlyphCount) {
        showError(read.number ? BeyondLibraryMessage() : read.refusal);
        return;
    }
    if (character.isEmpty()) {
        return;
    }
    grid_->setCells(
        PreviewCells(RenderGlyph(*read.number, character.at(0), fontList_->currentText(), false)));
}

// The pattern is drawn on a copy of the cells, and the copy is then put back into the grid.
void Form3::command5Click() {
    GlyphCells cells = grid_->cells();
    ShowTestPattern(cells);
    grid_->setCells(cells);
}

// The folder root is shown first. The callback runs for each picture, updating the surface and the
// line box; its first argument is ignored.
void Form3::command1Click() {
    window_.op().message(window_.folder().root(), QString(), Operator::Icon::None);
    const WrittenFiles written =
        ExportCirclePictures(paths_, [this](int, const QImage& picture, const QString& line) {
            surface_->setPixmap(QPixmap::fromImage(picture));
            circleLineBox_->setText(line);
        });
    if (reportWrite(written)) {
        window_.op().message(CirclePicturesKilobytesText(), QString(), Operator::Icon::None);
    }
}

}  // namespace zimu::app
