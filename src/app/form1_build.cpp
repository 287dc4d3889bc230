// Construction of the main window: the top row, the notice box, the hidden
// lists and the geometry helpers. The editing panels are built in form1_panels.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/clickable_label.h"
#include "app/control_lists.h"
#include "app/form1.h"
#include "app/gui_thread_operator.h"
#include "app/widget_factory.h"
#include "app/window_operator.h"
#include "link/serial_link.h"
#include "link/serial_port.h"

namespace zimu::app {

namespace {

constexpr int kWindowWidthTwips = 10000;
constexpr int kDesignHeightTwips = 7100;

// A small window icon: the character 字 in red on white.
QIcon makeIcon() {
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
      book_(folder_) {
    setObjectName(QStringLiteral("Form1"));
    if (op == nullptr) {
        ownOperator_ = std::make_unique<WindowOperator>(*this);
        op_ = ownOperator_.get();
    } else {
        op_ = op;
    }
    deviceOp_ = std::make_unique<GuiThreadOperator>(
        *op_, *this, [this](int done, int total) { ShowProgress(done, total); });
    link_ =
        std::make_unique<SerialLink>(port ? std::move(port) : makePosixSerialPort(), *deviceOp_);
    link_->setSerialErrorHandler([this](SerialError code) {
        deviceOp_->onGuiThread([this, code] { onSerialError(static_cast<int>(code)); });
    });

    // The program's own texts are Chinese: a CJK font first, the usual 9-point size.
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("Liberation Sans")});
    font.setPointSize(9);
    setFont(font);
    setWindowIcon(makeIcon());

    inner_ = named<QWidget>(QStringLiteral("innerArea"));
    setCentralWidget(inner_);

    buildTopRow();
    buildCaptionEditor();
    buildStaticEditor();
    buildQrEditor();
    buildOtherFunctions();
    buildTargetPanel();
    buildAddressBookPanel();
    buildDownloadControls();

    Timer4 = named<QTimer>(QStringLiteral("Timer4"), this);
    Timer4->setInterval(1000);

    buildMenuBar();
    connectHandlers();

    // Design size; the start-up sequence resizes it, which runs the resize handler.
    windowHeightTwips_ = kDesignHeightTwips;
    setWindowTitle(QStringLiteral("RZ480视频图形字符叠加器操控软件PW-V1.1"));
    const int innerWidth = twips_.px(kWindowWidthTwips - kNonClientWidthTwips);
    const int innerHeight = twips_.px(kDesignHeightTwips - kNonClientHeightTwips);
    inner_->setFixedSize(innerWidth, innerHeight);
    setFixedSize(innerWidth, innerHeight + menuBar()->sizeHint().height());

    // Any control shown, hidden, moved or resized may need more room.
    for (QWidget* w : inner_->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty()) {
            w->installEventFilter(this);
        }
    }
}

Form1::~Form1() {
    if (form2_) {
        delete form2_.data();
    }
}

void Form1::buildTopRow() {
    auto button = [this](const QString& name, const QString& caption, int x, int w) {
        auto* b = named<QPushButton>(name, caption, inner_);
        place(b, fromPx96(x), fromPx96(8), fromPx96(w), fromPx96(33));
        return b;
    };
    Command11[0] =
        button(indexedName(QStringLiteral("Command11"), 0), QStringLiteral("选择串口"), 8, 113);
    Command13 = button(QStringLiteral("Command13"), QStringLiteral("修改波特率"), 136, 97);
    Command15 = button(QStringLiteral("Command15"), QStringLiteral("读出设备参数"), 248, 105);
    Command29 = button(QStringLiteral("Command29"), QStringLiteral("读出图形参数"), 368, 105);
    Command21 = button(QStringLiteral("Command21"), QStringLiteral("恢复出厂"), 488, 81);
    Command26 = button(QStringLiteral("Command26"), QStringLiteral("重启"), 584, 65);
    // Reading the graphic parameters arrives with the read-back functions.
    Command29->setEnabled(false);

    Command4 = named<QPushButton>(QStringLiteral("Command4"), QStringLiteral("帮助"), inner_);
    Command4->hide();

    Label25 = named<QLabel>(QStringLiteral("Label25"), inner_);
    Label25->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    moveTo(Label25, 250, 1000);

    Combo1 = named<QComboBox>(QStringLiteral("Combo1"), inner_);
    Combo1->addItems(portEntries());
    Combo1->setToolTip(QStringLiteral("选择或关闭串口"));
    Combo1->hide();

    Combo2 = named<QComboBox>(QStringLiteral("Combo2"), inner_);
    Combo2->addItems(baudEntries());
    Combo2->setCurrentIndex(-1);
    Combo2->setEnabled(false);
    Combo2->hide();

    Combo8 = named<QComboBox>(QStringLiteral("Combo8"), inner_);
    Combo8->addItems(sendModeEntries());
    Combo8->setCurrentIndex(-1);
    Combo8->hide();

    Text11 = named<QLabel>(QStringLiteral("Text11"), inner_);
    QFont noticeFont = Text11->font();
    noticeFont.setPointSize(12);
    noticeFont.setBold(true);
    Text11->setFont(noticeFont);
    Text11->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text11->setWordWrap(true);
    progressBar_ = named<QProgressBar>(QStringLiteral("progressBar"), inner_);
    progressBar_->setTextVisible(true);
    progressBar_->hide();
    Text11->setFrameShape(QFrame::Box);
    Text11->setStyleSheet(
        QStringLiteral("QLabel#Text11 { background: rgb(255, 255, 0); color: rgb(255, 0, 0); "
                       "border: 1px solid black; }"));
    place(Text11, fromPx96(768), fromPx96(480), fromPx96(145), fromPx96(49));
    Text11->hide();

    Label8 =
        named<ClickableLabel>(QStringLiteral("Label8"), QStringLiteral("打开其它功能"), inner_);
    Label8->setCursor(Qt::PointingHandCursor);
    moveTo(Label8, fromPx96(12), fromPx96(470));

    Label26 = named<QLabel>(QStringLiteral("Label26"), QStringLiteral("关于字幕机"), inner_);
    Label26->hide();
}

void Form1::place(QWidget* w, int left, int top, int width, int height) const {
    w->setGeometry(twips_.rect(left, top, width, height));
}

void Form1::moveTo(QWidget* w, int left, int top) const {
    w->move(twips_.px(left), twips_.px(top));
}

QRect Form1::rectTwips(const QWidget* w) const {
    const QRect r = w->geometry();
    return QRect(twips_.tw(r.x()), twips_.tw(r.y()), twips_.tw(r.width()), twips_.tw(r.height()));
}

void Form1::setWindowHeightTwips(int height) {
    if (height == windowHeightTwips_) {
        return;
    }
    windowHeightTwips_ = height;
    fitToShownControls();
    Form_Resize();
}

QSize Form1::designedInnerSize() const {
    return {twips_.px(kWindowWidthTwips - kNonClientWidthTwips),
            twips_.px(windowHeightTwips_ - kNonClientHeightTwips)};
}

}  // namespace zimu::app
