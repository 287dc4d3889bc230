/*
 * Builds one dialog that holds the controls of four uses: the start-up splash, a read-only text
 * viewer, the write-address dialog and the factory-reset options frame. Every control is created
 * once here, placed in twips, and then shown or hidden as a group by arrangeFor. A caller picks a
 * use, sizes the window with setSizeTwips, which grows past the requested size to fit any shown
 * child, and may pull it onto the screen with keepOnScreen. No button is connected here; the owner
 * wires them. Every way of ending the dialog passes through done, which emits unloaded after
 * QDialog has closed it.
 */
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

// The dialog is non-modal, with minimize and close buttons. The constructor ends in the splash
// arrangement, so a new Form2 shows the welcome texts first.
Form2::Form2(const Twips& twips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      twips_(twips) {
    setObjectName(QStringLiteral("Form2"));
    setModal(false);

    welcomeLabel_ =
        Named<QLabel>(QStringLiteral("Label1"), QStringLiteral("欢迎使用多功能字幕机"), this);
    QFont big = welcomeLabel_->font();
    big.setPointSizeF(15.75);
    big.setBold(true);
    welcomeLabel_->setFont(big);
    welcomeLabel_->setAlignment(Qt::AlignCenter);
    welcomeLabel_->setGeometry(twips_.rect(200, 400, 4800, 600));

    loadingLabel_ =
        Named<QLabel>(QStringLiteral("Label2"), QStringLiteral("正在加载设置，请稍候。。。"), this);
    loadingLabel_->setAlignment(Qt::AlignCenter);
    loadingLabel_->setGeometry(twips_.rect(200, 1300, 4800, 400));

    noticeLabel_ =
        Named<QLabel>(QStringLiteral("Label4"), QStringLiteral("注意：这个操作将自动分配"), this);
    noticeLabel_->setGeometry(twips_.rect(240, 200, 4800, 400));

    // Read-only, and takes no rich text as input.
    viewerText_ = Named<QTextEdit>(QStringLiteral("RichTextBox1"), this);
    viewerText_->setReadOnly(true);
    viewerText_->setAcceptRichText(false);
    viewerText_->setGeometry(twips_.rect(0, 0, 5000, 4500));

    addressPrompt_ =
        Named<QLabel>(QStringLiteral("Label3"), QStringLiteral("输入十进制0-254地址码："), this);
    addressPrompt_->setGeometry(twips_.rect(240, 700, 3000, 360));
    addressBox_ = Named<QLineEdit>(QStringLiteral("Text1"), QStringLiteral("0"), this);
    addressBox_->setGeometry(twips_.rect(3240, 660, 900, 400));
    writeAddressButton_ =
        Named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("写入地址"), this);
    writeAddressButton_->setGeometry(twips_.rect(1800, 1400, 1500, 480));

    factoryOptionsFrame_ =
        Named<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("请选择恢复出厂选项"), this);
    factoryOptionsFrame_->setGeometry(twips_.rect(120, 120, 5400, 2400));
    deleteBootCaptionsOption_ =
        Named<QCheckBox>(QStringLiteral("Check1_0"), QStringLiteral("删除所有连接设备的开机字幕"),
                         factoryOptionsFrame_);
    deleteBootCaptionsOption_->setGeometry(twips_.rect(240, 360, 4800, 360));
    changeBaudOption_ =
        Named<QCheckBox>(QStringLiteral("Check1_1"),
                         QStringLiteral("修改所有连接设备的通信波特率为："), factoryOptionsFrame_);
    changeBaudOption_->setGeometry(twips_.rect(240, 840, 3600, 360));
    // Disabled until the owner enables it; the factory dialog ties it to the second checkbox.
    baudList_ = Named<QComboBox>(QStringLiteral("Combo1"), factoryOptionsFrame_);
    baudList_->addItems(BaudEntries());
    baudList_->setEnabled(false);
    baudList_->setGeometry(twips_.rect(3840, 800, 1300, 400));
    baudLabel_ = Named<QLabel>(QStringLiteral("Label5"), factoryOptionsFrame_);
    baudLabel_->setGeometry(twips_.rect(3840, 1260, 1400, 360));
    cancelButton_ = Named<QPushButton>(QStringLiteral("Command2_0"), QStringLiteral("退出"),
                                       factoryOptionsFrame_);
    cancelButton_->setGeometry(twips_.rect(840, 1740, 1500, 480));
    confirmButton_ = Named<QPushButton>(QStringLiteral("Command2_1"), QStringLiteral("确定"),
                                        factoryOptionsFrame_);
    confirmButton_->setGeometry(twips_.rect(3000, 1740, 1500, 480));
    // With autoDefault off, focusing either frame button does not make it the default, so Enter
    // does not press Cancel or Confirm.
    for (QPushButton* b : {cancelButton_, confirmButton_}) {
        b->setAutoDefault(false);
    }

    arrangeFor(Use::Splash);
}

// Each control is visible for exactly one use; Viewer shows only the text box. The write button is
// the default only for WriteAddress, so Enter writes the address there and nowhere else.
void Form2::arrangeFor(Use use) {
    use_ = use;
    welcomeLabel_->setVisible(use == Use::Splash);
    loadingLabel_->setVisible(use == Use::Splash);
    viewerText_->setVisible(use == Use::Viewer);
    // The options frame covers the notice label's place.
    noticeLabel_->setVisible(use == Use::WriteAddress);
    addressPrompt_->setVisible(use == Use::WriteAddress);
    addressBox_->setVisible(use == Use::WriteAddress);
    writeAddressButton_->setVisible(use == Use::WriteAddress);
    writeAddressButton_->setDefault(use == Use::WriteAddress);
    writeAddressButton_->setAutoDefault(use == Use::WriteAddress);
    factoryOptionsFrame_->setVisible(use == Use::FactoryOptions);
    if (use == Use::FactoryOptions) {
        // Raised so that it lies above the other children sharing its area.
        factoryOptionsFrame_->raise();
    }
}

// The requested outer size minus the non-client twips gives the client size. Each child that is
// not hidden, not a window and overlaps that area can widen it to the child's right edge plus 120
// twips, or lengthen it to its bottom edge plus 60 twips. A child wholly outside the requested
// area does not count. isHidden is tested rather than visibility, so this works before the dialog
// is shown.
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

// The right and bottom edges are clamped before the left and top. For a frame larger than the
// available area, the top-left corner therefore wins: an 800-pixel frame on a 600-pixel screen
// ends flush left and runs off the right.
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

// QDialog::close, accept and reject all end here, so unloaded fires after the dialog is already
// hidden.
void Form2::done(int result) {
    QDialog::done(result);
    emit unloaded();
}

}  // namespace zimu::app
