// The menu bar reaches what the start-up layout hides.
#include <QAction>
#include <QActionGroup>
#include <QMenuBar>

#include "app/control_lists.h"
#include "app/font_download_action.h"
#include "app/form1.h"
#include "app/form3.h"
#include "app/panels/address_book_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/top_row_panel.h"
#include "settings/file_names.h"

namespace zimu::app {

// Builds each menu once, giving every action an object name so it can be found by name later.
// Triggers go either to a Form1 slot or to a lambda. The lambdas check their panel pointer for
// null when triggered, not when built, so the menu can exist before the panels that are built
// after the first painting.
void Form1::buildMenuBar() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    QAction* quit = file->addAction(QStringLiteral("退出(&X)"));
    quit->setObjectName(QStringLiteral("actionExit"));
    // Quit goes through QWidget::close, so the window gets a close event instead of the
    // application being stopped directly.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* modes = bar->addMenu(QStringLiteral("发送模式(&M)"));
    // The group is exclusive by default, so checking one mode unchecks the rest. applySendMode
    // checks the action at index mode, so the order of entries must follow the mode numbers.
    modeActions_ = new QActionGroup(this);
    const QStringList entries = SendModeEntries();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* action = modes->addAction(entries.at(i));
        // The names run actionMode_0, actionMode_1 and so on, and the index is the same number
        // passed to selectSendMode.
        action->setObjectName(QStringLiteral("actionMode_") + QString::number(i));
        action->setCheckable(true);
        modeActions_->addAction(action);
        // i is captured by value, so each action keeps its own index. selectSendMode ignores an
        // index outside the top row's mode count.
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
    // The address book and the other-functions panel follow the first painting.
    connect(scan, &QAction::triggered, this, [this] {
        // A scan chosen before the address book is built does nothing.
        if (addressBook_ != nullptr) {
            addressBook_->scanDevices();
        }
    });

    QMenu* pictures = bar->addMenu(QStringLiteral("图文(&P)"));
    QAction* textPanel = pictures->addAction(QStringLiteral("文字转图片面板"));
    textPanel->setObjectName(QStringLiteral("actionTextPanel"));
    connect(textPanel, &QAction::triggered, this, &Form1::showTextPanel);
    QAction* pictureDownload = pictures->addAction(QStringLiteral("图片下载…"));
    pictureDownload->setObjectName(QStringLiteral("actionPictureDownload"));
    connect(pictureDownload, &QAction::triggered, this, [this] {
        // Without the picture panel the download is skipped silently; the same guard protects the
        // two character-panel actions below.
        if (picturePanel_ != nullptr) {
            picturePanel_->downloadPicture();
        }
    });
    QAction* charDownload = pictures->addAction(QStringLiteral("<< 字符下载"));
    charDownload->setObjectName(QStringLiteral("actionCharacterDownload"));
    connect(charDownload, &QAction::triggered, this, [this] {
        if (characterPanel_ != nullptr) {
            characterPanel_->downloadCharacters();
        }
    });
    QAction* screenPreview = pictures->addAction(QStringLiteral("预览"));
    screenPreview->setObjectName(QStringLiteral("actionScreenPreview"));
    connect(screenPreview, &QAction::triggered, this, &Form1::showScreenPreview);
    QAction* preview = pictures->addAction(QStringLiteral("字符预览"));
    preview->setObjectName(QStringLiteral("actionCharacterPreview"));
    connect(preview, &QAction::triggered, this, [this] {
        if (characterPanel_ != nullptr) {
            characterPanel_->previewCharacters();
        }
    });

    QMenu* other = bar->addMenu(QStringLiteral("其它功能(&O)"));
    QAction* toggle = other->addAction(QStringLiteral("打开/收起其它功能"));
    toggle->setObjectName(QStringLiteral("actionOtherFunctions"));
    connect(toggle, &QAction::triggered, this, [this] {
        // The toggle's toggled signal is what switches between this panel and the address book.
        if (otherFunctions_ != nullptr) {
            otherFunctions_->toggle();
        }
    });
    other->addSeparator();
    QAction* address = other->addAction(QStringLiteral("修改设备地址…"));
    address->setObjectName(QStringLiteral("actionWriteAddress"));
    connect(address, &QAction::triggered, this, &Form1::openWriteAddressDialog);
    QAction* factory = other->addAction(QStringLiteral("恢复出厂选项…"));
    factory->setObjectName(QStringLiteral("actionFactoryOptions"));
    connect(factory, &QAction::triggered, this, &Form1::openFactoryOptionsDialog);
    other->addSeparator();
    QAction* production = other->addAction(QStringLiteral("读出生产图形…"));
    production->setObjectName(QStringLiteral("actionReadProductionGraphic"));
    connect(production, &QAction::triggered, this, [this] { topRow_->readProductionGraphic(); });

    QAction* video = other->addAction(QStringLiteral("视频源…"));
    video->setObjectName(QStringLiteral("actionVideoSource"));
    connect(video, &QAction::triggered, this, &Form1::chooseVideoSource);

    // The font-library tool and its download: maintenance, kept out of the layout.
    other->addSeparator();
    QAction* fontTool = other->addAction(QStringLiteral("生成字库…"));
    fontTool->setObjectName(QStringLiteral("actionFontTool"));
    connect(fontTool, &QAction::triggered, this, [this] {
        // A Form3 is reused only if a direct child carries that object name. Otherwise a new one
        // is made with this window as its parent, and later triggers find it only if Form3 sets
        // that name itself.
        auto* form3 = findChild<Form3*>(QStringLiteral("Form3"), Qt::FindDirectChildrenOnly);
        if (form3 == nullptr) {
            form3 = new Form3(*this, this);
        }
        // Raising after show brings an open but covered tool to the front, instead of leaving it
        // behind the main window.
        form3->show();
        form3->raise();
    });
    QAction* fontDownload = other->addAction(QStringLiteral("下载字库…"));
    fontDownload->setObjectName(QStringLiteral("actionFontDownload"));
    // The window is passed both as the reference the download works with and as the parent for
    // anything it opens.
    connect(fontDownload, &QAction::triggered, this, [this] { RunFontDownload(*this, this); });

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    QAction* current = help->addAction(QStringLiteral("当前发送模式"));
    current->setObjectName(QStringLiteral("actionHelpCurrent"));
    connect(current, &QAction::triggered, this, &Form1::showHelpOnSendMode);
    help->addSeparator();
    // Each pair is a help file name and the menu text, which also becomes the viewer's title.
    const std::array<std::pair<QString, QString>, 5> topics = {{
        {files::kAddressBookHelpFile, QStringLiteral("编辑设备地址")},
        {files::kOtherFunctionsHelpFile, QStringLiteral("其他功能")},
        {files::kPictureTextHelpFile, QStringLiteral("编辑静止图文及台标")},
        {files::kScrollCaptionHelpFile, QStringLiteral("滚动字幕")},
        {files::kStaticCaptionHelpFile, QStringLiteral("静止字幕")},
    }};
    for (const auto& [fileName, topic] : topics) {
        QAction* action = help->addAction(topic);
        // The name keeps the file name up to its first dot: for example "name.txt" gives
        // actionHelp_name. A name with no dot is used whole.
        action->setObjectName(QStringLiteral("actionHelp_") + fileName.section(u'.', 0, 0));
        // The file name and title are copied into the lambda, so each action keeps its own pair
        // after topics goes out of scope.
        connect(action, &QAction::triggered, this,
                [this, file = fileName, title = topic] { showHelpWindow(file, title); });
    }
}

}  // namespace zimu::app
