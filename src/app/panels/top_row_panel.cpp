// The top row: port choice ("选择串口", the port list, the probe, "COM.TXT"), the
// baud list, and the device-setup buttons (parameters, factory reset, restart).
#include "app/panels/top_row_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/control_lists.h"
#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "link/baud_table.h"
#include "link/port_map.h"
#include "link/serial_link.h"
#include "operator/operator.h"
#include "protocol/device_setup.h"
#include "readback/graphic_readback.h"
#include "readback/production_graphic.h"
#include "settings/program_folder.h"
#include "settings/save_result.h"
#include "settings/stored_choices.h"

namespace zimu::app {

namespace {

const QString kNoPortChosen = QStringLiteral("还没选择串口！");

QString baudWarning() {
    return QStringLiteral(
        "警告：修改波特率操作只能在有线通信的情况下进行，使用无线数传模块时，修改波特率会导致通信暂"
        "时失效。\r\n"
        "因为这个操作只修改字幕机的通信波特率，而无线数传模块的波特率并没改变，这样字幕机的通信波特"
        "率与\r\n"
        "无线数传模块的波特率不一致，将导致通信失效，除非之后重新逐一设置修改无线数传模块的波特率\r"
        "\n\r\n"
        "您确定要修改吗？");
}

QString singleDeviceQuestion() {
    return QStringLiteral("这个操作将读出设备的波特率、地址码，不能有多台设备连接\r\n\r\n") +
           QString(25, u' ') + QStringLiteral("确认只有单台设备连接吗？");
}

}  // namespace

TopRowPanel::TopRowPanel(WindowServices& window, QWidget* parent)
    : QWidget(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("topRowPanel"));
    auto button = [this](const QString& name, const QString& caption, int x, int w) {
        auto* b = named<QPushButton>(name, caption, this);
        at_.place(b, fromPx96(x), fromPx96(8), fromPx96(w), fromPx96(33));
        return b;
    };
    Command11_0 =
        button(indexedName(QStringLiteral("Command11"), 0), QStringLiteral("选择串口"), 8, 113);
    Command13 = button(QStringLiteral("Command13"), QStringLiteral("修改波特率"), 136, 97);
    Command15 = button(QStringLiteral("Command15"), QStringLiteral("读出设备参数"), 248, 105);
    Command29 = button(QStringLiteral("Command29"), QStringLiteral("读出图形参数"), 368, 105);
    Command21 = button(QStringLiteral("Command21"), QStringLiteral("恢复出厂"), 488, 81);
    Command26 = button(QStringLiteral("Command26"), QStringLiteral("重启"), 584, 65);
    Command20 = button(QStringLiteral("Command20"), QStringLiteral("读出生产图形"), 656, 105);
    Command20->hide();

    Command4 = named<QPushButton>(QStringLiteral("Command4"), QStringLiteral("帮助"), this);
    Command4->hide();

    Label25 = named<QLabel>(QStringLiteral("Label25"), this);
    Label25->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    at_.moveTo(Label25, 250, 1000);

    Combo1 = named<QComboBox>(QStringLiteral("Combo1"), this);
    Combo1->addItems(portEntries());
    Combo1->setToolTip(QStringLiteral("选择或关闭串口"));
    Combo1->hide();

    Combo2 = named<QComboBox>(QStringLiteral("Combo2"), this);
    Combo2->addItems(baudEntries());
    Combo2->setCurrentIndex(-1);
    Combo2->setEnabled(false);
    Combo2->hide();

    Combo8 = named<QComboBox>(QStringLiteral("Combo8"), this);
    Combo8->addItems(sendModeEntries());
    Combo8->setCurrentIndex(-1);
    Combo8->hide();

    Label26 = named<QLabel>(QStringLiteral("Label26"), QStringLiteral("关于字幕机"), this);
    Label26->hide();

    connect(Command11_0, &QPushButton::clicked, this, &TopRowPanel::Command11_Click);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command13, &QPushButton::clicked, this, &TopRowPanel::Command13_Click);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command15, &QPushButton::clicked, this, &TopRowPanel::Command15_Click);
    connect(Command29, &QPushButton::clicked, this, &TopRowPanel::Command29_Click);
    connect(Command20, &QPushButton::clicked, this, &TopRowPanel::Command20_Click);
    connect(Command21, &QPushButton::clicked, this, &TopRowPanel::Command21_Click);
    connect(Command26, &QPushButton::clicked, this, &TopRowPanel::Command26_Click);
    connect(Command4, &QPushButton::clicked, this, &TopRowPanel::helpAsked);
}

void TopRowPanel::applyStartDefaults() {
    Label26->hide();
    Combo1->setEnabled(false);
    Combo1->hide();
}

void TopRowPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePortLabel();
}

void TopRowPanel::placePortLabel() {
    if (Label25->geometry().bottom() >= height()) {
        Label25->move(Label25->x(), height() - Label25->height() - 1);
    }
}

void TopRowPanel::setSendMode(int mode) {
    Combo8->setCurrentIndex(mode);
}

int TopRowPanel::sendMode() const {
    return Combo8->currentIndex();
}

QString TopRowPanel::sendModeName() const {
    return Combo8->currentText();
}

int TopRowPanel::sendModeCount() const {
    return Combo8->count();
}

bool TopRowPanel::portChosen() const {
    return Combo1->currentIndex() >= 1;
}

void TopRowPanel::refreshPortMap() {
    const PortMap map = PortMap::load(window_.folder());
    window_.link().setPortMap(map);
    for (int k = 1; k < Combo1->count(); ++k) {
        Combo1->setItemData(k, map.devicePath(k), Qt::ToolTipRole);
    }
}

void TopRowPanel::dropDown(QComboBox* list, int left, int top, int width) {
    list->setEnabled(true);
    list->setGeometry(left, top, width, list->sizeHint().height());
    // The list itself stays hidden; only its entries drop down at that place.
    list->showPopup();
}

void TopRowPanel::showPortLabel(const QString& prefix, const QString& rateText) {
    Label25->setText(prefix + Combo1->currentText() + QStringLiteral("  波特率：") + rateText +
                     QStringLiteral("BPS"));
    Label25->adjustSize();
    placePortLabel();
}

// The label shows the rate the link will use, whatever the baud list shows.
void TopRowPanel::updatePortLabel(const QString& prefix) {
    showPortLabel(prefix, QString::number(window_.link().baudRate()));
}

void TopRowPanel::startLink() {
    SerialLink& link = window_.link();
    const ProgramFolder& folder = window_.folder();
    // Line settings and an empty input queue.
    link.setLineSettings(lineSettingsFor(115200));
    link.clearInput();
    refreshPortMap();

    // Port: a missing file is created with COM1; an unusable value is ignored.
    const StoredChoices stored(folder);
    const auto port = stored.portNumber();
    // A missing file reads as the same default, so a failed write loses nothing.
    static_cast<void>(stored.storeDefaultPortWhenMissing());
    Combo1->setCurrentIndex(port.value_or(StoredChoices::kDefaultPortNumber));
    Combo1_Click();

    // Baud rate: the same rule with index 7 (115200).
    const auto baud = stored.baudIndex();
    // A missing file reads as the same default, so a failed write loses nothing.
    static_cast<void>(stored.storeDefaultBaudWhenMissing());
    Combo2->setCurrentIndex(baud.value_or(StoredChoices::kDefaultBaudIndex));
    Combo2_Click();

    link.setLineSettings(Combo2->currentText() + QStringLiteral(",N,8,1"));
    updatePortLabel(QStringLiteral("串 口："));
}

void TopRowPanel::probePort() {
    if (!portChosen()) {
        return;
    }
    SerialLink& link = window_.link();
    if (link.OpenPort() == SerialError::None) {
        link.ClosePort();
    }
}

void TopRowPanel::Command11_Click() {
    refreshPortMap();
    const QRect button = Command11_0->geometry();
    dropDown(Combo1, button.x(), button.y() + at_.twips().px(fromPx96(11)), button.width());
    zimu::pauseMs(50);
}

void TopRowPanel::Combo1_Click() {
    SerialLink& link = window_.link();
    const int k = Combo1->currentIndex();
    if (k <= 0) {
        // "关闭": remembered for the next start, and nothing is sent until a port
        // is chosen again.
        link.setPortNumber(0);
        updatePortLabel(QStringLiteral("  串 口："));
        storePortChoice(0);
        return;
    }
    link.setPortNumber(k);
    if (!window_.secondWindowShown()) {
        if (link.OpenPort() != SerialError::None) {
            return;  // shown; a missing port has put the list back to "关闭"
        }
        link.ClosePort();
    }
    if (link.isOpen()) {
        link.ClosePort();
    }
    storePortChoice(k);
    link.setPortNumber(k);
    updatePortLabel(QStringLiteral("  串 口："));
    Combo1->hide();
}

void TopRowPanel::storePortChoice(int portNumber) {
    const StoredChoices stored(window_.folder());
    if (!stored.storePortNumber(portNumber)) {
        window_.op().message(unsavedFilesMessage({stored.portFile()}), unsavedFilesTitle(),
                             Operator::Icon::Error);
    }
}

void TopRowPanel::onSerialError(SerialError code) {
    if (code == SerialError::NoSuchPort) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
}

void TopRowPanel::Command13_Click() {
    const QRect button = Command13->geometry();
    const Twips& t = at_.twips();
    Combo1->hide();
    dropDown(Combo2, button.x() + t.px(750), button.bottom() + 1 - t.px(210), t.px(1300));
}

void TopRowPanel::Combo2_Click() {
    const int index = Combo2->currentIndex();
    at_.moveTo(Label25, 250, 1000);
    updatePortLabel(QStringLiteral("串 口："));
    if (window_.secondWindowShown()) {
        return;  // start-up or an open dialog: the label only
    }
    if (index < 0 || index >= static_cast<int>(kBaudTable.size())) {
        return;
    }
    OperationResult changed;
    window_.runOffThread([&] {
        changed = ChangeBaudRate(window_.link(), window_.deviceOp(), window_.folder(), index);
    });
    if (changed.done()) {
        Combo2->hide();
    }
    Combo2->setEnabled(false);
    updatePortLabel(QStringLiteral("串 口："));
}

void TopRowPanel::hideBaudList() {
    Combo2->hide();
}

void TopRowPanel::showResetBaudRate(int baudIndex) {
    if (baudIndex < 0 || baudIndex >= static_cast<int>(kBaudTable.size())) {
        return;
    }
    // One line, as everywhere else: three would run down over the panels. The
    // options have moved the link to the new rate.
    updatePortLabel(QStringLiteral("  串 口："));
}

void TopRowPanel::showDeviceParams() {
    DeviceParams params;
    window_.runOffThread(
        [&] { params = ReadDeviceParams(window_.link(), window_.deviceOp(), window_.folder()); });
    if (params.address >= 0) {
        emit addressRead(params.address);
    }
    if (params.found && params.baudIndex >= 0 &&
        params.baudIndex < static_cast<int>(kBaudTable.size())) {
        updatePortLabel(QStringLiteral("串 口："));
    }
    window_.op().hideNotice();
    if (!params.text.isEmpty()) {
        window_.op().message(params.text, QString(), Operator::Icon::None);
    }
}

void TopRowPanel::Command15_Click() {
    if (!portChosen()) {
        window_.op().message(kNoPortChosen, QString(), Operator::Icon::Error);
        return;
    }
    showDeviceParams();
}

void TopRowPanel::Command21_Click() {
    // The operation shows how it ended; the panel has nothing to update.
    window_.runOffThread(
        [this] { static_cast<void>(FactoryReset(window_.link(), window_.deviceOp())); });
}

void TopRowPanel::Command29_Click() {
    GraphicReadBack read;
    window_.runOffThread([&] { read = ReadGraphicParameters(window_.link(), window_.deviceOp()); });
    if (read.status.done()) {
        window_.op().message(read.report, QString(), Operator::Icon::None);
    }
}

void TopRowPanel::Command20_Click() {
    // The operation shows its own boxes: "ok", or the error of the step that failed.
    window_.runOffThread(
        [this] { ReadProductionGraphic(window_.link(), window_.deviceOp(), window_.folder()); });
}

void TopRowPanel::Command26_Click() {
    // The operation shows how it ended; the panel has nothing to update.
    window_.runOffThread(
        [this] { static_cast<void>(RestartDevice(window_.link(), window_.deviceOp())); });
}

void TopRowPanel::askAndReadDeviceParams() {
    Operator& op = window_.op();
    if (!portChosen()) {
        op.message(kNoPortChosen, QString(), Operator::Icon::Error);
        return;
    }
    if (!op.askYesNo(singleDeviceQuestion(), QString(), Operator::Icon::None,
                     Operator::DefaultButton::Yes, true)) {
        return;
    }
    op.showBusyNotice(QStringLiteral("正在读出…"));
    showDeviceParams();
}

void TopRowPanel::askAndDropBaudList(QPoint itemTopLeft) {
    Operator& op = window_.op();
    if (!op.askYesNo(baudWarning(), QString(), Operator::Icon::Question,
                     Operator::DefaultButton::No)) {
        return;
    }
    if (!op.askYesNo(QStringLiteral("最后一次确定，真的要修改吗？"), QString(),
                     Operator::Icon::Question, Operator::DefaultButton::No)) {
        return;
    }
    const Twips& t = at_.twips();
    const QPoint here = mapFrom(parentWidget(), itemTopLeft);
    Combo1->hide();
    dropDown(Combo2, here.x() + t.px(150), here.y() - t.px(70), t.px(1300));
}

}  // namespace zimu::app
