#include "app/form2.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "app/control_lists.h"
#include "app/widget_factory.h"

namespace zimu::app {

Form2::Form2(const Twips& twips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      twips_(twips) {
    setObjectName(QStringLiteral("Form2"));
    setModal(false);

    Label1 = named<QLabel>(QStringLiteral("Label1"), QStringLiteral("欢迎使用多功能字幕机"), this);
    QFont big = Label1->font();
    big.setPointSizeF(15.75);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(twips_.rect(200, 400, 4800, 600));

    Label2 =
        named<QLabel>(QStringLiteral("Label2"), QStringLiteral("正在加载设置，请稍候。。。"), this);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(twips_.rect(200, 1300, 4800, 400));

    Label4 =
        named<QLabel>(QStringLiteral("Label4"), QStringLiteral("注意：这个操作将自动分配"), this);
    Label4->setGeometry(twips_.rect(240, 200, 4800, 400));

    RichTextBox1 = named<QTextEdit>(QStringLiteral("RichTextBox1"), this);
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setGeometry(twips_.rect(0, 0, 5000, 4500));

    Label3 =
        named<QLabel>(QStringLiteral("Label3"), QStringLiteral("输入十进制0-254地址码："), this);
    Label3->setGeometry(twips_.rect(240, 700, 3000, 360));
    Text1 = named<QLineEdit>(QStringLiteral("Text1"), QStringLiteral("0"), this);
    Text1->setGeometry(twips_.rect(3240, 660, 900, 400));
    Command1 = named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("写入地址"), this);
    Command1->setGeometry(twips_.rect(1800, 1400, 1500, 480));

    Frame1 = named<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("请选择恢复出厂选项"), this);
    Frame1->setGeometry(twips_.rect(120, 120, 5400, 2400));
    Check1[0] = named<QCheckBox>(QStringLiteral("Check1_0"),
                                 QStringLiteral("删除所有连接设备的开机字幕"), Frame1);
    Check1[0]->setGeometry(twips_.rect(240, 360, 4800, 360));
    Check1[1] = named<QCheckBox>(QStringLiteral("Check1_1"),
                                 QStringLiteral("修改所有连接设备的通信波特率为："), Frame1);
    Check1[1]->setGeometry(twips_.rect(240, 840, 3600, 360));
    Combo1 = named<QComboBox>(QStringLiteral("Combo1"), Frame1);
    Combo1->addItems(baudEntries());
    Combo1->setEnabled(false);
    Combo1->setGeometry(twips_.rect(3840, 800, 1300, 400));
    Label5 = named<QLabel>(QStringLiteral("Label5"), Frame1);
    Label5->setGeometry(twips_.rect(3840, 1260, 1400, 360));
    Command2[0] = named<QPushButton>(QStringLiteral("Command2_0"), QStringLiteral("退出"), Frame1);
    Command2[0]->setGeometry(twips_.rect(840, 1740, 1500, 480));
    Command2[1] = named<QPushButton>(QStringLiteral("Command2_1"), QStringLiteral("确定"), Frame1);
    Command2[1]->setGeometry(twips_.rect(3000, 1740, 1500, 480));
    for (QPushButton* b : Command2) {
        b->setAutoDefault(false);
    }

    arrangeFor(Use::Splash);
}

void Form2::arrangeFor(Use use) {
    use_ = use;
    Label1->setVisible(use == Use::Splash);
    Label2->setVisible(use == Use::Splash);
    RichTextBox1->setVisible(use == Use::Viewer);
    // The options frame covers the notice label's place.
    Label4->setVisible(use == Use::WriteAddress);
    Label3->setVisible(use == Use::WriteAddress);
    Text1->setVisible(use == Use::WriteAddress);
    Command1->setVisible(use == Use::WriteAddress);
    Command1->setDefault(use == Use::WriteAddress);
    Command1->setAutoDefault(use == Use::WriteAddress);
    Frame1->setVisible(use == Use::FactoryOptions);
    if (use == Use::FactoryOptions) {
        Frame1->raise();
    }
}

void Form2::setSizeTwips(int width, int height) {
    // Never smaller than what it shows: a frame reaching past the edge grows it.
    QSize size(twips_.px(width - kNonClientWidthTwips), twips_.px(height - kNonClientHeightTwips));
    for (const QObject* child : children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w != nullptr && !w->isHidden() && !w->isWindow() &&
            w->geometry().intersects(QRect(QPoint(0, 0), size))) {
            size = size.expandedTo(QSize(w->geometry().right() + 1 + twips_.px(120),
                                         w->geometry().bottom() + 1 + twips_.px(60)));
        }
    }
    setFixedSize(size);
}

void Form2::keepOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    move(frame.topLeft());
}

void Form2::done(int result) {
    QDialog::done(result);
    emit unloaded();
}

}  // namespace zimu::app
