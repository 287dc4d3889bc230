// The menu bar reaches what the start-up layout hides, and the handlers are
// connected to their controls.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/clickable_label.h"
#include "app/control_lists.h"
#include "app/form1.h"
#include "fields/number_fields.h"

namespace zimu::app {

void Form1::buildMenuBar() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    QAction* quit = file->addAction(QStringLiteral("退出(&X)"));
    quit->setObjectName(QStringLiteral("actionExit"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* modes = bar->addMenu(QStringLiteral("发送模式(&M)"));
    modeActions_ = new QActionGroup(this);
    const QStringList entries = sendModeEntries();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* action = modes->addAction(entries.at(i));
        action->setObjectName(QStringLiteral("actionMode_") + QString::number(i));
        action->setCheckable(true);
        modeActions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { selectSendMode(i); });
    }

    QMenu* targets = bar->addMenu(QStringLiteral("发送目标(&T)"));
    QAction* targetPanel = targets->addAction(QStringLiteral("发送目标…"));
    targetPanel->setObjectName(QStringLiteral("actionTargets"));
    connect(targetPanel, &QAction::triggered, this, &Form1::showTargetPanel);
    QAction* book = targets->addAction(QStringLiteral("设备地址队列"));
    book->setObjectName(QStringLiteral("actionAddressBook"));
    connect(book, &QAction::triggered, this, &Form1::showAddressBook);
    QAction* scan = targets->addAction(QStringLiteral("扫描连接的设备"));
    scan->setObjectName(QStringLiteral("actionScan"));
    connect(scan, &QAction::triggered, this, &Form1::Command28_Click);

    QMenu* pictures = bar->addMenu(QStringLiteral("图文(&P)"));
    QAction* textPanel = pictures->addAction(QStringLiteral("文字转图片面板"));
    textPanel->setObjectName(QStringLiteral("actionTextPanel"));
    connect(textPanel, &QAction::triggered, this, &Form1::showTextPanel);
    QAction* pictureDownload = pictures->addAction(QStringLiteral("图片下载…"));
    pictureDownload->setObjectName(QStringLiteral("actionPictureDownload"));
    connect(pictureDownload, &QAction::triggered, this, &Form1::Command30_Click);
    QAction* charDownload = pictures->addAction(QStringLiteral("<< 字符下载"));
    charDownload->setObjectName(QStringLiteral("actionCharacterDownload"));
    connect(charDownload, &QAction::triggered, this, &Form1::Command31_Click);
    QAction* preview = pictures->addAction(QStringLiteral("字符预览"));
    preview->setObjectName(QStringLiteral("actionCharacterPreview"));
    connect(preview, &QAction::triggered, this, &Form1::previewCharacters);

    QMenu* other = bar->addMenu(QStringLiteral("其它功能(&O)"));
    QAction* toggle = other->addAction(QStringLiteral("打开/收起其它功能"));
    toggle->setObjectName(QStringLiteral("actionOtherFunctions"));
    connect(toggle, &QAction::triggered, this, &Form1::Label8_Click);
    other->addSeparator();
    QAction* address = other->addAction(QStringLiteral("修改设备地址…"));
    address->setObjectName(QStringLiteral("actionWriteAddress"));
    connect(address, &QAction::triggered, this, &Form1::openWriteAddressDialog);
    QAction* factory = other->addAction(QStringLiteral("恢复出厂选项…"));
    factory->setObjectName(QStringLiteral("actionFactoryOptions"));
    connect(factory, &QAction::triggered, this, &Form1::openFactoryOptionsDialog);

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    QAction* current = help->addAction(QStringLiteral("当前发送模式"));
    current->setObjectName(QStringLiteral("actionHelpCurrent"));
    connect(current, &QAction::triggered, this, &Form1::Command4_Click);
    help->addSeparator();
    const std::array<std::pair<QString, QString>, 5> topics = {{
        {QStringLiteral("edit_addr_readme.txt"), QStringLiteral("编辑设备地址")},
        {QStringLiteral("other_readme.txt"), QStringLiteral("其他功能")},
        {QStringLiteral("edit_jztw_readme.txt"), QStringLiteral("编辑静止图文及台标")},
        {QStringLiteral("gd_nzzk_readme.txt"), QStringLiteral("滚动字幕")},
        {QStringLiteral("jz_nzzk_readme.txt"), QStringLiteral("静止字幕")},
    }};
    for (const auto& [fileName, topic] : topics) {
        QAction* action = help->addAction(topic);
        action->setObjectName(QStringLiteral("actionHelp_") + fileName.section(u'.', 0, 0));
        connect(action, &QAction::triggered, this,
                [this, fileName, topic] { ShowHelpWindow(fileName, topic); });
    }
}

void Form1::connectHandlers() {
    connect(Command11[0], &QPushButton::clicked, this, &Form1::Command11_Click);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command13, &QPushButton::clicked, this, &Form1::Command13_Click);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command15, &QPushButton::clicked, this, &Form1::Command15_Click);
    connect(Command21, &QPushButton::clicked, this, &Form1::Command21_Click);
    connect(Command26, &QPushButton::clicked, this, &Form1::Command26_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Check5, &QCheckBox::clicked, this, &Form1::Check5_Click);
    connect(Label8, &ClickableLabel::clicked, this, &Form1::Label8_Click);
    for (int i = 0; i < static_cast<int>(Label2.size()); ++i) {
        connect(Label2[i], &ClickableLabel::clicked, this, [this, i] { Label2_Click(i); });
    }
    connect(Timer4, &QTimer::timeout, this, &Form1::Timer4_Timer);
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    for (int i = 0; i < static_cast<int>(Option2.size()); ++i) {
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
    connect(Check1, &QCheckBox::clicked, this, &Form1::Check1_Click);

    // Field checks of the picture and text panels, on every change.
    auto checkOnChange = [this](QLineEdit* box, FieldCheck (*check)(const QString&)) {
        connect(box, &QLineEdit::textChanged, this, [this, box, check] {
            const FieldCheck result = check(box->text());
            if (!result.accepted) {
                result.show(*op_);
                box->setText(result.correctedText);
            }
        });
    };
    checkOnChange(Text12, CheckDotSize);
    checkOnChange(Text5, CheckHeightLimit);
    checkOnChange(Text22, CheckHorizontalOffset);
    checkOnChange(Text9, CheckVerticalPosition);
    checkOnChange(Text23, CheckGrayAdjust);
}

}  // namespace zimu::app
