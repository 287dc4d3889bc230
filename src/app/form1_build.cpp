// Construction of the main window: the link and the Operators, the panels in
// their places, the countdown timer and the menu bar.
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include "app/form1.h"
#include "app/gui_thread_operator.h"
#include "app/notice_box.h"
#include "app/panels/address_book_panel.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/panels/keypad_panel.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/qr_logo_panel.h"
#include "app/panels/target_panel.h"
#include "app/panels/top_row_panel.h"
#include "app/program_font.h"
#include "app/widget_factory.h"
#include "app/window_operator.h"
#include "link/serial_link.h"
#include "link/serial_port.h"

namespace zimu::app {

namespace {

constexpr int kWindowWidthTwips = 10000;
constexpr int kDesignHeightTwips = 7100;
// The top row ends where the caption and picture frames begin.
constexpr int kFramesTopTwips = 1020;

// A small window icon: the character 字 in red on white.
QIcon MakeIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(200, 0, 0));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("字"));
    return QIcon(pixmap);
}

}  // namespace

Form1::Form1(ProgramFolder folder, Operator* op, std::unique_ptr<SerialPort> port)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      folder_(std::move(folder)),
      twips_(Twips::forScreen()),
      at_(twips_) {
    setObjectName(QStringLiteral("Form1"));
    if (op == nullptr) {
        ownOperator_ = std::make_unique<WindowOperator>(*this);
        op_ = ownOperator_.get();
    } else {
        op_ = op;
    }
    deviceOp_ = std::make_unique<GuiThreadOperator>(
        *op_, *this, [this](int done, int total) { showProgress(done, total); });
    link_ = std::make_unique<SerialLink>(port ? std::move(port) : MakeSerialPort(), *deviceOp_);
    link_->setPathInErrorMessages(true);
    severalAnswers_ = std::make_unique<SeveralAnswersNote>(*link_);
    deviceOp_->setMessageNote([this] { return severalAnswers_->take(); });
    link_->setSerialErrorHandler([this](SerialError code) {
        deviceOp_->onGuiThread([this, code] { topRow_->onSerialError(code); });
    });

    // The program's own texts are Chinese: a CJK font first.
    setFont(ProgramFont());

    inner_ = Named<QWidget>(QStringLiteral("innerArea"));
    setCentralWidget(inner_);

    buildPanels();
    connectPanels();

    countdownTimer_ = Named<QTimer>(QStringLiteral("Timer4"), this);
    countdownTimer_->setInterval(1000);
    connect(countdownTimer_, &QTimer::timeout, this, &Form1::countdownTick);

    buildMenuBar();
    buildSendShortcut();

    // Design size; the start-up sequence resizes it, which runs the resize handler.
    windowHeightTwips_ = kDesignHeightTwips;
    setWindowTitle(QStringLiteral("RZ480视频图形字符叠加器操控软件PW-V1.1"));
    const int innerWidth = twips_.px(kWindowWidthTwips - kNonClientWidthTwips);
    const int innerHeight = twips_.px(kDesignHeightTwips - kNonClientHeightTwips);
    inner_->setFixedSize(innerWidth, innerHeight);
    setFixedSize(innerWidth, innerHeight + menuBar()->sizeHint().height());

    watchControls(inner_);
}

Form1::~Form1() {
    if (form2_) {
        delete form2_.data();
    }
}

// Any control shown, hidden, moved or resized may need more room.
void Form1::watchControls(QWidget* root) {
    if (root != inner_ && !root->objectName().isEmpty()) {
        root->installEventFilter(this);
    }
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty()) {
            w->installEventFilter(this);
        }
    }
}

// The panels the first painting shows or reads, each at its place of the layout.
// The hidden ones follow the first painting (buildHiddenPanels).
void Form1::buildPanels() {
    topRow_ = new TopRowPanel(*this, inner_);
    at_.place(topRow_, 0, 0, kWindowWidthTwips - kNonClientWidthTwips, kFramesTopTwips);
    notice_ = std::make_unique<NoticeBox>(twips_, inner_);

    captionEditor_ = new CaptionEditorPanel(*this, inner_);
    at_.place(captionEditor_, 120, 1020, 11700, 2415);

    // The target panel lies beyond the window's right edge.
    targetPanel_ = new TargetPanel(*this, inner_);
    at_.place(targetPanel_, 10200, 785, 3000, 1900);
    targetPanel_->hide();
}

// The picture frame with its text panel, the QR and logo editor, the other-functions panel
// and the address book: hidden at start (the first mode is a caption mode), so they
// are built once the window has been painted, under the target panel as if built
// before it.
void Form1::buildHiddenPanels() {
    picturePanel_ = new PictureDownloadPanel(*this, inner_);
    at_.place(picturePanel_, 70, 1200, 9800, 5300);
    characterPanel_ = new CharacterDownloadPanel(*this, *picturePanel_);
    picturePanel_->hide();
    characterPanel_->hideTextStyles();
    picturePanel_->setTitle(QString());
    keypad_ = new KeypadPanel(*this, picturePanel_);

    qrLogo_ = new QrLogoPanel(*this, inner_);
    // Wide enough for the QR preview beside the fields.
    at_.place(qrLogo_, 120, 1500, 11800, 2680);
    qrLogo_->hide();

    otherFunctions_ = new OtherFunctionsPanel(*this, inner_);
    at_.place(otherFunctions_, 0, 4335, 11700, 2550);
    otherFunctions_->hide();

    // The address book arrives with its own functions; its region is kept here.
    addressBook_ = new AddressBookPanel(*this, inner_);
    at_.place(addressBook_, 120, 4035, 9800, 2400);
    addressBook_->hideBook();

    if (targetPanel_->parentWidget() == inner_) {
        targetPanel_->raise();
    }
    connectHiddenPanels();
    tellSendKeysOnButtons();
    for (QWidget* panel :
         std::initializer_list<QWidget*>{picturePanel_, qrLogo_, otherFunctions_, addressBook_}) {
        watchControls(panel);
    }
}

void Form1::setProgramIcon() {
    setWindowIcon(MakeIcon());
}

void Form1::setWindowHeightTwips(int height) {
    if (height == windowHeightTwips_) {
        return;
    }
    windowHeightTwips_ = height;
    fitToShownControls();
    handleResize();
}

QSize Form1::designedInnerSize() const {
    return {twips_.px(kWindowWidthTwips - kNonClientWidthTwips),
            twips_.px(windowHeightTwips_ - kNonClientHeightTwips)};
}

}  // namespace zimu::app
