// The editing panels of the main window and the hidden regions: caption editor
// (Frame4), static picture editor (Frame12), QR/logo editor (Frame8), the
// other-functions panel (Frame1), the address-book region and the target panel.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "app/clickable_label.h"
#include "app/control_lists.h"
#include "app/form1.h"
#include "app/panel_colours.h"
#include "app/widget_factory.h"
#include "graphics/glyph_lists.h"

namespace zimu::app {

namespace {

QFrame* line(const QString& name, QWidget* parent) {
    auto* f = named<QFrame>(name, parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QFrame* shape(const QString& name, QWidget* parent) {
    auto* f = named<QFrame>(name, parent);
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace

void Form1::buildCaptionEditor() {
    Frame4 = named<QGroupBox>(QStringLiteral("Frame4"), inner_);
    place(Frame4, 120, 1020, 11700, 2415);
    // Opaque like a frame of the desktop: it covers the port label it overlaps.
    Frame4->setAutoFillBackground(true);

    RichTextBox1[0] = named<QTextEdit>(indexedName(QStringLiteral("RichTextBox1"), 0), Frame4);
    RichTextBox1[0]->setAcceptRichText(false);
    place(RichTextBox1[0], 120, 240, 9000, 1920);

    auto* timeLabel =
        named<QLabel>(QStringLiteral("Label18"), QStringLiteral("秒后自动关闭"), Frame4);
    Text18 = named<QLineEdit>(QStringLiteral("Text18"), QStringLiteral("0"), Frame4);
    place(Text18, 9360, 240, 700, 330);
    place(timeLabel, 10100, 270, 1500, 300);

    Line7 = line(QStringLiteral("Line7"), Frame4);
    Line8 = line(QStringLiteral("Line8"), Frame4);
    Line9 = line(QStringLiteral("Line9"), Frame4);
    place(Line7, 120, 2200, 9000, 30);
    place(Line8, 120, 2260, 9000, 30);
    place(Line9, 120, 2320, 9000, 30);
    for (QFrame* f : {Line7, Line8, Line9}) {
        f->hide();
    }

    // Fields of the caption send that are not part of this window's layout yet.
    Text10 = named<QLineEdit>(QStringLiteral("Text10"), Frame4);
    Text19 = named<QLineEdit>(QStringLiteral("Text19"), Frame4);
    Combo22 = named<QComboBox>(QStringLiteral("Combo22"), Frame4);
    Combo23 = named<QComboBox>(QStringLiteral("Combo23"), Frame4);
    ListView2 = named<QListWidget>(QStringLiteral("ListView2"), Frame4);
    Check2 = named<QCheckBox>(QStringLiteral("Check2"), QStringLiteral("粗体"), Frame4);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Text10, Text19, Combo22, Combo23, ListView2, Check2}) {
        w->hide();
    }

    // Static caption parameters, shown in modes 2 and 3 under the editor.
    Frame7 = named<QGroupBox>(QStringLiteral("Frame7"), Frame4);
    place(Frame7, 120, 1620, 9300, 780);
    Frame7->hide();
    auto field = [this](QWidget* parent, const QString& caption, QWidget* control, int left,
                        int top, int labelWidth, int width) {
        auto* label = new QLabel(caption, parent);
        place(label, left, top + 30, labelWidth, 300);
        place(control, left + labelWidth, top, width, 330);
    };
    Combo5 = named<QComboBox>(QStringLiteral("Combo5"), Frame7);
    Combo5->addItems(LineSpacingEntries());
    Text4 = named<QLineEdit>(QStringLiteral("Text4"), QStringLiteral("5"), Frame7);
    Text21 = named<QLineEdit>(QStringLiteral("Text21"), QStringLiteral("150"), Frame7);
    Combo26 = named<QComboBox>(QStringLiteral("Combo26"), Frame7);
    Combo26->addItems(brightnessEntries());
    Combo21 = named<QComboBox>(QStringLiteral("Combo21"), Frame7);
    Combo21->addItems(backgroundEntries());
    field(Frame7, QStringLiteral("行距"), Combo5, 120, 60, 500, 800);
    field(Frame7, QStringLiteral("水平偏移"), Text4, 1620, 60, 900, 700);
    field(Frame7, QStringLiteral("垂直位置"), Text21, 3420, 60, 900, 700);
    field(Frame7, QStringLiteral("亮度"), Combo26, 5220, 60, 500, 1500);
    field(Frame7, QStringLiteral("背景"), Combo21, 5220, 420, 500, 2200);

    // The send buttons and the boot option sit on the window itself.
    Command25[0] = named<QPushButton>(indexedName(QStringLiteral("Command25"), 0),
                                      QStringLiteral("刷新发送"), inner_);
    Command25[1] = named<QPushButton>(indexedName(QStringLiteral("Command25"), 1),
                                      QStringLiteral("追加发送"), inner_);
    place(Command25[0], 9600, 2400, 2000, 600);
    place(Command25[1], 9600, 1800, 2000, 500);
    Check5 = named<QCheckBox>(QStringLiteral("Check5"), QStringLiteral("并保存为开机信息"), inner_);
    place(Check5, 7200, 3480, 2300, 330);
}

void Form1::buildStaticEditor() {
    Frame12 = named<QGroupBox>(QStringLiteral("Frame12"), inner_);
    place(Frame12, 70, 1200, 9800, 5300);
    Frame12->setStyleSheet(QStringLiteral("QGroupBox#Frame12 { border: 0px; }"));

    picturePanel = named<QGroupBox>(QStringLiteral("picturePanel"),
                                    QStringLiteral("图片下载（仅限样式0）"), Frame12);
    place(picturePanel, 120, 120, 3300, 2500);
    auto row = [this](const QString& caption, QWidget* control, int index) {
        const int top = 330 + index * 420;
        auto* label = new QLabel(caption, picturePanel);
        place(label, 150, top + 30, 1500, 300);
        place(control, 1700, top, 1350, 330);
    };
    Combo27 = named<QComboBox>(QStringLiteral("Combo27"), picturePanel);
    Combo27->addItems(blackWhiteEntries());
    Text22 = named<QLineEdit>(QStringLiteral("Text22"), QStringLiteral("1"), picturePanel);
    Text9 = named<QLineEdit>(QStringLiteral("Text9"), QStringLiteral("470"), picturePanel);
    Text5 = named<QLineEdit>(QStringLiteral("Text5"), QStringLiteral("550"), picturePanel);
    Text23 = named<QLineEdit>(QStringLiteral("Text23"), QStringLiteral("50"), picturePanel);
    row(QStringLiteral("图片黑/白"), Combo27, 0);
    row(QStringLiteral("水平偏移"), Text22, 1);
    row(QStringLiteral("垂直位移"), Text9, 2);
    row(QStringLiteral("图片限制高度"), Text5, 3);
    row(QStringLiteral("灰度调整"), Text23, 4);
    Combo13 = named<QComboBox>(QStringLiteral("Combo13"), picturePanel);
    Combo13->addItems(backgroundEntries());
    Combo13->hide();
    Label37 = named<QLabel>(QStringLiteral("Label37"), QStringLiteral("L37"), Frame12);
    place(Label37, 120, 2700, 3300, 300);
    Label37->hide();

    // The text panel lies beyond the frame's right and lower edges.
    auto* timeLabel = new QLabel(QStringLiteral("显示时间"), Frame12);
    place(timeLabel, 9840, 300, 1000, 300);
    Text15 = named<QLineEdit>(QStringLiteral("Text15"), QStringLiteral("0"), Frame12);
    place(Text15, 9840, 600, 900, 330);
    RichTextBox4 = named<QTextEdit>(QStringLiteral("RichTextBox4"), Frame12);
    RichTextBox4->setAcceptRichText(false);
    RichTextBox4->setPlainText(QStringLiteral("欢迎使用多功能彩色滚动字幕机。"));
    place(RichTextBox4, 120, 5520, 9000, 400);
    Text13 = named<QPlainTextEdit>(QStringLiteral("Text13"), Frame12);
    Text13->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text13->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(Text13, 120, 6000, 9000, 1200);
    Text13->hide();

    Frame15 = named<QGroupBox>(QStringLiteral("Frame15"), Frame12);
    Frame15->hide();

    Frame16 = named<QGroupBox>(QStringLiteral("Frame16"), Frame12);
    place(Frame16, 9900, 1000, 3600, 4200);
    Option5[0] = named<QRadioButton>(indexedName(QStringLiteral("Option5"), 0),
                                     QStringLiteral("文字横排"), Frame16);
    Option5[1] = named<QRadioButton>(indexedName(QStringLiteral("Option5"), 1),
                                     QStringLiteral("文字纵排"), Frame16);
    Option5[0]->setChecked(true);
    place(Option5[0], 120, 120, 1500, 330);
    place(Option5[1], 1700, 120, 1500, 330);
    auto glyphRow = [this](const QString& caption, QWidget* control, int index) {
        const int top = 540 + index * 420;
        auto* label = new QLabel(caption, Frame16);
        place(label, 120, top + 30, 1600, 300);
        place(control, 1750, top, 1700, 330);
    };
    Combo16 = named<QComboBox>(QStringLiteral("Combo16"), Frame16);
    Combo4 = named<QComboBox>(QStringLiteral("Combo4"), Frame16);
    Combo4->addItems(LineSpacingEntries());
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
    place(Check4, 120, 2700, 1200, 330);
    Check7 = named<QCheckBox>(QStringLiteral("Check7"), QStringLiteral("并设为开机"), Frame16);
    place(Check7, 1700, 2700, 1500, 600);
}

void Form1::buildQrEditor() {
    Frame8 = named<QGroupBox>(QStringLiteral("Frame8"), QStringLiteral("二维码/台标"), inner_);
    place(Frame8, 120, 1500, 9800, 2680);
    Frame8->hide();
    auto field = [this](const QString& caption, QWidget* control, int left, int top, int labelWidth,
                        int width) {
        auto* label = new QLabel(caption, Frame8);
        place(label, left, top + 30, labelWidth, 300);
        place(control, left + labelWidth, top, width, 330);
    };
    Combo11 = named<QComboBox>(QStringLiteral("Combo11"), Frame8);
    Combo11->addItems(backgroundEntries());
    Combo10 = named<QComboBox>(QStringLiteral("Combo10"), Frame8);
    Combo10->addItems(brightnessEntries());
    Text14[0] =
        named<QLineEdit>(indexedName(QStringLiteral("Text14"), 0), QStringLiteral("720"), Frame8);
    Text14[1] =
        named<QLineEdit>(indexedName(QStringLiteral("Text14"), 1), QStringLiteral("470"), Frame8);
    field(QStringLiteral("图片背景"), Combo11, 120, 300, 1000, 1800);
    field(QStringLiteral("图片亮度"), Combo10, 120, 720, 1000, 1800);
    field(QStringLiteral("水平偏移"), Text14[0], 120, 1140, 1000, 800);
    field(QStringLiteral("垂直偏移"), Text14[1], 120, 1560, 1000, 800);

    const std::array<QString, 4> timing = {QStringLiteral("96"), QStringLiteral("650"),
                                           QStringLiteral("0"), QStringLiteral("20")};
    for (int i = 0; i < 4; ++i) {
        Text24[i] = named<QLineEdit>(indexedName(QStringLiteral("Text24"), i), timing[i], Frame8);
    }
    field(QStringLiteral("隔"), Text24[2], 3100, 300, 300, 500);
    field(QStringLiteral("秒显示"), Text24[3], 3950, 300, 700, 500);
    auto* tail = new QLabel(QStringLiteral("秒二维码"), Frame8);
    place(tail, 5200, 330, 1000, 300);
    field(QStringLiteral("图片高度"), Text24[0], 3100, 720, 1000, 700);
    field(QStringLiteral("灰度阀值"), Text24[1], 3100, 1140, 1000, 700);
    Combo12 = named<QComboBox>(QStringLiteral("Combo12"), Frame8);
    field(QStringLiteral("字体"), Combo12, 3100, 1560, 500, 2200);
    Text7 = named<QLineEdit>(QStringLiteral("Text7"), QStringLiteral("16"), Frame8);
    field(QStringLiteral("文字大小"), Text7, 3100, 1980, 1000, 700);

    auto* titleLabel = new QLabel(QStringLiteral("二维码图片上方添加的文字"), Frame8);
    place(titleLabel, 6300, 300, 3400, 300);
    Text26 = named<QPlainTextEdit>(QStringLiteral("Text26"), Frame8);
    place(Text26, 6300, 600, 3300, 700);
    auto* contentLabel = new QLabel(QStringLiteral("二维码的文字信息或链接网址"), Frame8);
    place(contentLabel, 6300, 1360, 3400, 300);
    Text27 = named<QPlainTextEdit>(QStringLiteral("Text27"), Frame8);
    place(Text27, 6300, 1660, 3300, 850);

    Picture3 = named<QLabel>(QStringLiteral("Picture3"), Frame8);
    Picture3->hide();
}

void Form1::buildOtherFunctions() {
    Frame1 = named<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("其它"), inner_);
    place(Frame1, 0, 4335, 11700, 2550);
    Frame1->hide();

    // Items by group, top to bottom; the index (not the place) selects the action.
    const std::array<std::array<int, 5>, 4> groups = {
        {{10, 5, 6, 7, 9}, {11, 8, 2, 3, 4}, {0, 1, 12, 13, 14}, {15, 16, 17, 18, 19}}};
    const std::array<QString, 20> captions = {QStringLiteral("⒒ 取消间歇滚动"),
                                              QStringLiteral("⒓ 恢复间歇滚动"),
                                              QStringLiteral("⒏ 关闭字幕"),
                                              QStringLiteral("⒐ 恢复字幕"),
                                              QStringLiteral("⒑ 设备重启"),
                                              QStringLiteral("⒉ 修改波特率"),
                                              QStringLiteral("⒊ 指定地址静止字幕"),
                                              QStringLiteral("⒋ 读出设备参数"),
                                              QStringLiteral("⒎ 指定地址当前字幕信息"),
                                              QStringLiteral("⒌ 恢复出厂"),
                                              QStringLiteral("⒈ 修改设备地址"),
                                              QStringLiteral("⒍ 设置开机字幕显示项目"),
                                              QStringLiteral("⒔ 关闭静止字幕"),
                                              QStringLiteral("⒕ 打开静止字幕"),
                                              QStringLiteral("⒖ 打开滚动"),
                                              QStringLiteral("⒗ 关闭台标/角标"),
                                              QStringLiteral("⒘ 打开台标/角标"),
                                              QStringLiteral("⒙ 关滚动及其间歇功能"),
                                              QStringLiteral("⒚ 开滚动及其间歇功能"),
                                              QStringLiteral("⒛ 不停滚动")};
    for (int g = 0; g < 4; ++g) {
        Frame3[g] = named<QGroupBox>(indexedName(QStringLiteral("Frame3"), g), Frame1);
        place(Frame3[g], 60 + g * (2860 + 60), 100, 2860, 2350);
        Shape1[g] = shape(indexedName(QStringLiteral("Shape1"), g), Frame3[g]);
        place(Shape1[g], 120, 60, 2200, 2200);
        for (int i = 0; i < 5; ++i) {
            const int index = groups[g][i];
            Label2[index] = named<ClickableLabel>(indexedName(QStringLiteral("Label2"), index),
                                                  captions[index], Frame3[g]);
            Label2[index]->setCursor(Qt::PointingHandCursor);
            place(Label2[index], 200, 160 + i * 420, 2600, 330);
        }
    }
    Label2[20] = named<ClickableLabel>(indexedName(QStringLiteral("Label2"), 20),
                                       QStringLiteral("使用帮助"), inner_);
    Label2[20]->setCursor(Qt::PointingHandCursor);
    place(Label2[20], 10700, 4035, 1000, 300);

    Label19 = named<QLabel>(QStringLiteral("Label19"), QStringLiteral("其它功能"), inner_);
    place(Label19, 240, 4035, 4000, 300);
    Shape3 = shape(QStringLiteral("Shape3"), inner_);
    place(Shape3, 180, 4005, 4200, 330);
    Shape4 = shape(QStringLiteral("Shape4"), inner_);
    place(Shape4, 10640, 4005, 1100, 330);
    Line5 = line(QStringLiteral("Line5"), inner_);
    Line6 = line(QStringLiteral("Line6"), inner_);
    place(Line5, 0, 3960, 12000, 30);
    place(Line6, 0, 6900, 12000, 30);

    Combo20 = named<QComboBox>(QStringLiteral("Combo20"), inner_);
    Combo20->hide();
    Combo30 = named<QComboBox>(QStringLiteral("Combo30"), inner_);
    Combo30->addItems(videoSourceEntries());
    Combo30->hide();
    Combo28 = named<QComboBox>(QStringLiteral("Combo28"), inner_);
    Combo28->addItems(screenOutlineEntries());
    Combo28->hide();

    // The address book arrives with its own functions; its region is kept here.
    Frame13 = named<QGroupBox>(QStringLiteral("Frame13"),
                               QStringLiteral("设备地址队列 -- 共有0条设备地址记录"), inner_);
    place(Frame13, 120, 4035, 9800, 2400);
    Frame13->hide();
    Label4 = named<QLabel>(QStringLiteral("Label4"), QStringLiteral("地址码"), Frame13);
    place(Label4, 240, 1900, 800, 300);
    Frame9 = named<QGroupBox>(QStringLiteral("Frame9"), inner_);
    place(Frame9, 10000, 4035, 1700, 2400);
    Frame9->hide();
}

void Form1::buildTargetPanel() {
    Frame2 = named<QGroupBox>(QStringLiteral("Frame2"), inner_);
    place(Frame2, 10200, 785, 3000, 1900);
    const std::array<QString, 3> captions = {QStringLiteral("按广播"), QStringLiteral("按指定地址"),
                                             QStringLiteral("按地址队列")};
    for (int i = 0; i < 3; ++i) {
        Option2[i] =
            named<QRadioButton>(indexedName(QStringLiteral("Option2"), i), captions[i], Frame2);
        place(Option2[i], 120, 120 + i * 360, 1800, 330);
    }
    Text1 = named<QLineEdit>(QStringLiteral("Text1"), QStringLiteral("0"), Frame2);
    place(Text1, 1950, 480, 800, 330);
    Check1 =
        named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("发送后校验是否成功"), Frame2);
    Check1->setChecked(true);
    place(Check1, 120, 1260, 2700, 330);
    Frame2->hide();
}

}  // namespace zimu::app
