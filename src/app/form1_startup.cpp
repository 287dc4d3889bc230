// The load handler: the start-up sequence of the main window, step by step.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include "app/clickable_label.h"
#include "app/control_lists.h"
#include "app/form1.h"
#include "app/panel_colours.h"
#include "graphics/font_families.h"
#include "graphics/glyph_lists.h"
#include "link/baud_table.h"
#include "link/port_map.h"
#include "link/serial_link.h"
#include "operator/operator.h"
#include "settings/qr_content_default.h"
#include "settings/settings_files.h"
#include "settings/stored_choices.h"

namespace zimu::app {

namespace {

constexpr int kPictureBase = 14041088;
const QString kDefaultCaption = QStringLiteral("RZ480视频图形字符叠加器操控软件PW-V1.1");
const QString kWelcomeScrollText = QStringLiteral("欢迎使用多功能彩色滚动字幕机。");

// The picture code decodes these formats; without them the program cannot work.
bool pictureDecodersAvailable() {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* needed : {"bmp", "jpg", "png", "gif"}) {
        if (!formats.contains(QByteArray(needed))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Form1::startUp() {
    loaded_ = false;

    // QR picture file and its box.
    ewmPath_ = folder_.path(QStringLiteral("EWM.bmp"));
    setPanelBackground(Picture3, Qt::white);

    // Geometry; the first size change restores the target choice.
    setWindowHeightTwips(6200);
    place(Frame12, 70, 1200, 9800, 5300);
    moveTo(Frame4, 120, rectTwips(Frame4).y());

    // Defaults of the QR and logo editor.
    Combo10->setCurrentIndex(4);
    Combo11->setCurrentIndex(7);
    Text26->setPlainText(QStringLiteral("扫描服务指南"));
    Text27->setPlainText(defaultQrContent(folder_));
    setPanelBackground(Frame8, inactiveBorderColour());

    pixelFactor_ = twips_.pixelFactor();
    Label26->hide();
    loaded_ = false;

    // Splash.
    showSplash();

    // Picture decoding (the graphics library of the program).
    if (!pictureDecodersAvailable()) {
        op_->message(QStringLiteral("GDI+ 初始化错误。程序行将关闭。"), QStringLiteral("InitError"),
                     Operator::Icon::Error);
        return false;
    }

    pictureBase_ = kPictureBase;
    Combo1->setEnabled(false);
    Combo30->setEnabled(false);
    Combo30->setCurrentIndex(0);
    otherFunctionsShown_ = false;

    setWindowHeightTwips(4700);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Line5, Line6, Shape4, Shape3, Label19,
                                                      Label2[20]}) {
        w->hide();
    }

    selectSendMode(0);

    // Further defaults.
    Combo13->setCurrentIndex(6);
    Combo4->setCurrentIndex(5);
    moveTo(Command25[0], rectTwips(Command25[0]).x(), 1500);
    moveTo(Command25[1], rectTwips(Command25[1]).x(), 2500);
    moveTo(Frame2, rectTwips(Frame2).x(), 785);
    moveTo(Frame4, rectTwips(Frame4).x(), 1020);
    for (int i = 0; i < 4; ++i) {
        const QRect r = rectTwips(Frame3[i]);
        place(Frame3[i], r.x(), 10, 2885, r.height());
        Frame3[i]->setFlat(true);
        Frame3[i]->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; }"));
        // Transparent, so it always shows Frame1's own background.
        Frame3[i]->setAutoFillBackground(false);
        const QRect s = rectTwips(Shape1[i]);
        place(Shape1[i], s.x(), s.y(), 2200, s.height());
        Shape1[i]->setStyleSheet(QStringLiteral("border: 1px solid rgb(255, 128, 0);"));
    }

    showSplash();
    QCoreApplication::processEvents();
    hide();

    Text1->setText(QStringLiteral("0"));
    modeTexts_ = {};
    Combo26->setCurrentIndex(0);
    Combo27->setCurrentIndex(1);

    // Boot display items.
    Combo20->clear();
    Combo20->addItems(displayItemEntries());
    Combo20->setCurrentIndex(7);

    Text13->setPlainText(
        QStringLiteral("·74HC595串并行输出芯片及其应用程序\r\n"
                       "·NE5532制作的耳机放大器\r\n"
                       "·红外线摄像机的原理特性及其选择"));
    Combo28->setCurrentIndex(0);

    fillFontLists();

    Combo17->clear();
    Combo17->addItems(HeightIncreaseEntries());
    Combo17->setCurrentIndex(0);
    Combo15->clear();
    Combo15->addItems(VerticalAdjustEntries());
    Combo15->setCurrentIndex(kVerticalAdjustAsDrawnIndex);
    Combo21->setCurrentIndex(6);
    Combo5->setCurrentIndex(5);

    // Caption.
    Combo1->hide();
    restoreCaption();

    // No countdown yet; the window keeps the desktop's own look.
    Timer4->stop();

    restoreScrollText();

    layoutStep();

    Text1->setText(QStringLiteral("0"));
    folder_.ensureSavefiles();

    loadAddressBook();

    // Serial link: line settings, "COM.TXT", "BTL.TXT".
    startLink();

    // The value of "KjSelect.txt" is not used; the file is kept for older versions.
    const QString kjSelect = folder_.savefile(QStringLiteral("KjSelect.txt"));
    if (!QFileInfo::exists(kjSelect)) {
        writeText(kjSelect, QStringLiteral("0"));
    }

    Text1->setText(QStringLiteral("0"));

    show();
    if (form2_) {
        form2_->hide();
    }

    layoutStep();
    QCoreApplication::processEvents();

    restoreSendMode();

    show();
    if (form2_) {
        form2_->setVisible(false);
        form2_->hide();
    }
    loaded_ = true;

    probePort();
    return true;
}

void Form1::showSplash() {
    Form2* splash = form2();
    splash->arrangeFor(Form2::Use::Splash);
    splash->setWindowTitle(QString());
    splash->setSizeTwips(5400, 2900);
    splash->show();
    splash->raise();
}

void Form1::fillFontLists() {
    const QStringList names = SystemFontFamilies();
    for (QComboBox* list : {Combo12, Combo16}) {
        list->clear();
        list->addItems(names);
        list->setCurrentIndex(0);
    }
}

void Form1::restoreCaption() {
    setWindowTitle(kDefaultCaption);
    const auto lines = readTextLines(folder_.path(QStringLiteral("SoFtwareName.TXT")));
    if (lines && !lines->isEmpty()) {
        setWindowTitle(lines->first());
    }
}

void Form1::restoreScrollText() {
    const QString stored = loadCaptionText(QStringLiteral("Fszk_Gdd"));
    const QString text = stored.isEmpty() ? kWelcomeScrollText : stored;
    RichTextBox1[0]->setPlainText(text);
    modeTexts_[0] = text;
    defaultScrollText_ = kWelcomeScrollText;
}

void Form1::layoutStep() {
    if (targetChoice_ == TargetChoice::Queue) {
        moveTo(Label4, 2448, rectTwips(Label4).y());
    } else {
        setWindowHeightTwips(7100);
    }
    const QRect frame4 = rectTwips(Frame4);
    moveTo(Frame13, frame4.x(), frame4.y() + frame4.height() + 600);
    const QRect frame1 = rectTwips(Frame1);
    place(Frame1, 0, frame1.y(), 11700, frame1.height());
    Combo8_Click();
}

// The address book's list view arrives with its panel; the rows (and so the
// queue of checked addresses) are loaded now.
void Form1::loadAddressBook() {
    book_ = AddressBook::load(folder_);
    fillAddressList();
    Frame13->setTitle(bookCaptionAfterLoad(book_.size()));
}

void Form1::startLink() {
    // Line settings and an empty input queue.
    link_->setLineSettings(lineSettingsFor(115200));
    link_->clearInput();
    refreshPortMap();

    // Port: a missing file is created with COM1; an unusable value is ignored.
    const StoredChoices stored(folder_);
    const bool comExists = QFileInfo::exists(stored.portFile());
    const auto port = stored.portNumber();
    if (!comExists) {
        writeText(stored.portFile(), QStringLiteral("1"));
    }
    Combo1->setCurrentIndex(port.value_or(1));
    Combo1_Click();

    // Baud rate: the same rule with index 7 (115200).
    const bool baudExists = QFileInfo::exists(stored.baudFile());
    const auto baud = stored.baudIndex();
    if (!baudExists) {
        writeText(stored.baudFile(), QString::number(kDefaultBaudIndex));
    }
    Combo2->setCurrentIndex(baud.value_or(kDefaultBaudIndex));
    Combo2_Click();

    link_->setLineSettings(Combo2->currentText() + QStringLiteral(",N,8,1"));
}

void Form1::restoreSendMode() {
    const auto mode = StoredChoices(folder_).sendMode();
    if (mode && *mode < Combo8->count()) {
        selectSendMode(*mode);
    } else {
        // Missing or unusable: the scrolling editor as on a first start.
        Combo8->setCurrentIndex(0);
        scrollPanel();
    }
    selectSendMode(5);
}

void Form1::probePort() {
    if (Combo1->currentIndex() < 1) {
        return;
    }
    if (link_->OpenPort() == SerialError::None) {
        link_->ClosePort();
    }
}

QString Form1::loadCaptionText(const QString& name) {
    // The longest scrolling caption a device takes; a longer stored text would
    // only keep the editor busy laying it out.
    constexpr qsizetype kMaxCaptionChars = 2000;
    QString text = LoadTextSetting(folder_, name);
    if (text.size() > kMaxCaptionChars) {
        text.truncate(kMaxCaptionChars);
        op_->message(QStringLiteral("文件%1.TXT中的文字太长，只载入了前%2个字符")
                         .arg(name)
                         .arg(kMaxCaptionChars),
                     QString(), Operator::Icon::Warning);
    }
    return text;
}

}  // namespace zimu::app
