// Ctrl+Return sends the panel in view: the same as a click on its send button,
// whose tooltip names the keys.
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "app/form1.h"
#include "app/panels/character_download_panel.h"

namespace zimu::app {

namespace {

const QKeySequence kSendKeys(Qt::CTRL | Qt::Key_Return);

QString SendKeysText() {
    return kSendKeys.toString(QKeySequence::NativeText);
}

}  // namespace

void Form1::buildSendShortcut() {
    // Return of the main keyboard and Enter of the keypad alike.
    for (const QKeySequence& keys : {kSendKeys, QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &Form1::sendPanelInView);
    }
}

void Form1::tellSendKeysOnButtons() {
    const QString keys = SendKeysText();
    const struct {
        const char* button;
        QString tip;
    } tips[] = {
        {"Command25_0", QStringLiteral("发送编辑框中的字幕（%1）").arg(keys)},
        {"Command30", QStringLiteral("选择图片文件，转换后下载到设备（%1）").arg(keys)},
        {"Command31",
         QStringLiteral("把左边的文字转成图片下载到设备（文字转图片面板打开时 %1）").arg(keys)},
        {"Command1_1", QStringLiteral("生成二维码并下载到设备（%1）").arg(keys)},
    };
    for (const auto& tip : tips) {
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(tip.button))) {
            button->setToolTip(tip.tip);
        }
    }
}

QPushButton* Form1::sendButtonInView() const {
    const int mode = sendMode();
    const char* name = "Command25_0";  // "刷新发送" of the caption modes
    if (mode == 4 || mode == 5) {
        name = characterPanel_ != nullptr && characterPanel_->textPanelInView() ? "Command31"
                                                                                : "Command30";
    } else if (mode == 6) {
        name = "Command1_1";
    }
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void Form1::sendPanelInView() {
    // A device operation takes no second one, from the keys either.
    if (busy_ || inputBlocks_ > 0) {
        return;
    }
    QPushButton* button = sendButtonInView();
    if (button != nullptr && button->isVisible() && button->isEnabled()) {
        button->click();
    }
}

}  // namespace zimu::app
