// Send modes: the mode handler of Combo8 and the three panel routines.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/form1.h"
#include "app/panel_colours.h"
#include "app/saved_controls.h"
#include "operator/operator.h"
#include "settings/settings_files.h"

namespace zimu::app {

namespace {

const QString kModePrefix = QStringLiteral("当前发送模式 → ");
// Stored caption texts of modes 0-3.
const std::array<QString, 4> kModeTextFiles = {
    QStringLiteral("Fszk_Gdd"), QStringLiteral("Fszk_Gdx"), QStringLiteral("Fszk_jzd"),
    QStringLiteral("Fszk_jzx")};
const std::array<QString, 2> kStaticDefaults = {QStringLiteral("静止内置大号字库"),
                                                QStringLiteral("静止内置小号字库")};

QString logoModeNotice() {
    return QStringLiteral(
        "您当前选择了静止台标图文模式，一般用于信息不需要经常变更的情况。\r\n\r\n"
        "系统提示您：此模式允许最多修改次数为1万次，请合理使用，以免影响设备使用寿命！\r\n\r\n"
        "下载完毕后，字幕机将重启，当前的临时信息将丢失！");
}

}  // namespace

void Form1::selectSendMode(int mode) {
    if (mode < 0 || mode >= Combo8->count()) {
        return;
    }
    Combo8->setCurrentIndex(mode);
    Combo8_Click();
}

int Form1::sendMode() const {
    return Combo8->currentIndex();
}

QString Form1::modeCaption() const {
    return kModePrefix + Combo8->currentText();
}

// The mode handler.
void Form1::Combo8_Click() {
    const int mode = Combo8->currentIndex();
    editPanelFlag_ = 0;
    Frame8->hide();
    Frame15->hide();
    Frame4->show();
    Check5->hide();

    if (mode == 0 || mode == 1) {
        Frame12->hide();
        Check5->show();
        scrollPanel();
    } else if (mode == 2 || mode == 3) {
        Frame12->hide();
        Check5->show();
        staticFontPanel();
    } else if (mode >= 4) {
        pictureModePanel();
        if (!loaded_) {
            const QString text = loadCaptionText(QStringLiteral("pic_char"));
            RichTextBox4->setPlainText(text.isEmpty() ? QStringLiteral("在这里输入图文字符信息")
                                                      : text);
            applyPictureSettings();
        }
    }

    if (mode == 6) {
        Frame8->setTitle(modeCaption());
    } else {
        Frame12->setTitle(modeCaption());
    }
    editPanelFlag_ = 0;

    if (mode == 6) {
        op_->message(logoModeNotice(), QString(), Operator::Icon::None);
    }

    // Hidden and shown again so that the editor is redrawn.
    RichTextBox1[0]->hide();
    QCoreApplication::processEvents();
    RichTextBox1[0]->show();
    QCoreApplication::processEvents();

    Frame12->setTitle(QString());

    if (modeActions_ != nullptr && mode >= 0 && mode < modeActions_->actions().size()) {
        modeActions_->actions().at(mode)->setChecked(true);
    }
}

void Form1::scrollPanel() {
    setBoxBackground(RichTextBox1[0], QColor());
    Command25[0]->show();
    Command25[1]->show();
    place(Command25[0], 9600, 2400, 2000, 600);
    const QRect append = rectTwips(Command25[1]);
    place(Command25[1], append.x(), 1800, 2000, 500);
    for (QFrame* f : {Line7, Line8, Line9}) {
        f->hide();
    }
    Check5->setChecked(false);

    const int mode = Combo8->currentIndex();
    if (mode != 0 && mode != 1) {
        return;
    }

    Frame7->hide();
    Text10->hide();
    Text11->hide();
    const QRect editor = rectTwips(RichTextBox1[0]);
    place(RichTextBox1[0], editor.x(), editor.y(), 9000, 1920);
    RichTextBox1[0]->setEnabled(true);
    RichTextBox1[0]->show();
    Command25[0]->setText(QStringLiteral("刷新发送"));
    for (QWidget* w : std::initializer_list<QWidget*>{Text19, Combo5, Combo22, Combo23}) {
        w->setEnabled(true);
    }

    if (!modeTexts_[mode].isEmpty()) {
        RichTextBox1[0]->setPlainText(modeTexts_[mode]);
    } else {
        const QString stored = loadCaptionText(kModeTextFiles[mode]);
        if (!stored.isEmpty()) {
            RichTextBox1[0]->setPlainText(stored);
            modeTexts_[mode] = stored;
        }
    }

    RichTextBox1[0]->setReadOnly(false);
    Command25[1]->setText(QStringLiteral("追加发送"));
    const QRect refresh = rectTwips(Command25[0]);
    moveTo(Command25[1], refresh.x(), rectTwips(Command25[1]).y());
    ListView2->hide();
    Command25[0]->show();
    Command25[1]->show();
    Frame4->setTitle(modeCaption());
}

void Form1::staticFontPanel() {
    const int mode = Combo8->currentIndex();
    if (mode != 2 && mode != 3) {
        return;
    }
    setBoxBackground(RichTextBox1[0], QColor());
    place(Command25[0], 9700, 1800, 2000, 950);
    // The static send needs its button: it is shown here as well (a picture mode hid it).
    Command25[0]->show();
    Command25[1]->hide();
    const QRect editor = rectTwips(RichTextBox1[0]);
    // Clear of the countdown field on its right.
    place(RichTextBox1[0], editor.x(), editor.y(), 9150, 1350);
    RichTextBox1[0]->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Line7, Line8, Line9, Text10, Text11, Frame12,
                                                      Combo8, Check2}) {
        w->hide();
    }
    Check5->setChecked(false);
    Frame4->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Text19, Combo22, Combo23}) {
        w->setEnabled(false);
    }
    Combo5->setEnabled(true);
    Command25[0]->setText(QStringLiteral("刷新发送"));

    Text13->setPlainText(RichTextBox1[0]->toPlainText());
    setPanelBackground(Frame7, inactiveBorderColour());
    Frame7->show();
    RichTextBox1[0]->show();

    QString& cached = modeTexts_[mode];
    if (cached.isEmpty()) {
        const QString stored = loadCaptionText(kModeTextFiles[mode]);
        cached = stored.isEmpty() ? kStaticDefaults[mode - 2] : stored;
    }
    RichTextBox1[0]->setPlainText(cached);

    Frame4->setTitle(modeCaption());
    applyStaticCaptionSettings(mode);
}

void Form1::pictureModePanel() {
    const int mode = Combo8->currentIndex();
    editPanelFlag_ = 2;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame15, Text10, Text11, Command25[0], Command25[1]}) {
        w->hide();
    }
    if (mode == 4 || mode == 5) {
        Check7->setText(QStringLiteral("并设为\r\n 开机"));
        Frame12->show();
        Frame4->hide();
        const QRect mirror = rectTwips(Text13);
        place(Text13, mirror.x(), mirror.y(), rectTwips(RichTextBox4).width(), mirror.height());
        Text13->setPlainText(RichTextBox4->toPlainText());
        lastPictureText_ = RichTextBox4->toPlainText();
        return;
    }
    // Mode 6: the QR and logo editor under the caption editor's top.
    Frame12->hide();
    Frame8->show();
    Frame4->hide();
    const QPoint editorTop = RichTextBox1[0]->mapTo(inner_, QPoint(0, 0));
    place(Frame8, twips_.tw(editorTop.x()), twips_.tw(editorTop.y()) + 900,
          rectTwips(Frame8).width(), 2680);
    Combo16->move(0, Combo16->y());
}

void Form1::applyPictureSettings() {
    const auto lines = readTextLines(folder_.savefile(QStringLiteral("jz_pic_cs.txt")));
    if (!lines) {
        return;
    }
    applySavedControls(*lines, pictureSettingControls(*this));
}

void Form1::applyStaticCaptionSettings(int mode) {
    const QString name =
        mode == 2 ? QStringLiteral("jz_zkda_cs.txt") : QStringLiteral("jz_zkxia_cs.txt");
    const auto lines = readTextLines(folder_.savefile(name));
    if (!lines) {
        return;
    }
    applySavedControls(*lines, staticCaptionControls(*this));
}

void Form1::Check5_Click() {
    Command25[0]->setText(Check5->isChecked() ? QStringLiteral("保存为开机")
                                              : QStringLiteral("刷新发送"));
}

}  // namespace zimu::app
