// The top row: port choice ("选择串口", the port list, the probe, "COM.TXT"), the
// baud list, and the device-setup buttons (parameters, factory reset, restart).
#include "app/panels/top_row_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/control_lists.h"
#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "app/production_picture_window.h"
#include "app/widget_factory.h"
#include "link/baud_table.h"
#include "link/port_map.h"
#include "link/serial_link.h"
#include "operations/device_setup.h"
#include "operator/operator.h"
#include "readback/graphic_readback.h"
#include "readback/production_graphic.h"
#include "settings/program_folder.h"
#include "settings/save_result.h"
#include "settings/stored_choices.h"

namespace zimu::app {

namespace {

// The message that readDeviceParams and askAndReadDeviceParams show when portChosen is false,
// before anything is sent.
const QString kNoPortChosen = QStringLiteral("还没选择串口！");

// The first of the two confirmations in askAndDropBaudList, asked with No as the default button;
// its \r\n pairs set the line breaks.
QString BaudWarning() {
    return QStringLiteral(
        "警告：修改波特率操作只能在有线通信的情况下进行，使用无线数传模块时，修改波特率会导致通信暂"
        "时失效。\r\n"
        "因为这个操作只修改字幕机的通信波特率，而无线数传模块的波特率并没改变，这样字幕机的通信波特"
        "率与\r\n"
        "无线数传模块的波特率不一致，将导致通信失效，除非之后重新逐一设置修改无线数传模块的波特率\r"
        "\n\r\n"
        "您确定要修改吗？");
}

// Asked by factoryReset with No as the default, so Enter alone never starts the reset.
QString FactoryResetQuestion() {
    return QStringLiteral(
        "恢复出厂将清除线路上所有设备的设置（开机字幕也一并删除），不只是一台设备。\r\n\r\n"
        "确定要恢复出厂吗？");
}

// The 25 spaces put in front of the second sentence indent it under the first;
// askAndReadDeviceParams asks this before it reads.
QString SingleDeviceQuestion() {
    return QStringLiteral("这个操作将读出设备的波特率、地址码，不能有多台设备连接\r\n\r\n") +
           QString(25, u' ') + QStringLiteral("确认只有单台设备连接吗？");
}

}  // namespace

// All child widgets are built here, and at_ places them using the window's twips; several are made
// hidden and are only reached through the public methods or popups.
TopRowPanel::TopRowPanel(WindowServices& window, QWidget* parent)
    : QWidget(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("topRowPanel"));
    // Every top-row button shares top 8 and height 33 in FromPx96 units, so only x and width vary;
    // most sit 15 apart, e.g. 8 + 113 = 121 and the next starts at 136.
    auto button = [this](const QString& name, const QString& caption, int x, int w) {
        auto* b = Named<QPushButton>(name, caption, this);
        at_.place(b, FromPx96(x), FromPx96(8), FromPx96(w), FromPx96(33));
        return b;
    };
    choosePortButton_ =
        button(IndexedName(QStringLiteral("Command11"), 0), QStringLiteral("选择串口"), 8, 113);
    changeBaudButton_ = button(QStringLiteral("Command13"), QStringLiteral("修改波特率"), 136, 97);
    readParamsButton_ =
        button(QStringLiteral("Command15"), QStringLiteral("读出设备参数"), 248, 105);
    readGraphicParamsButton_ =
        button(QStringLiteral("Command29"), QStringLiteral("读出图形参数"), 368, 105);
    factoryResetButton_ = button(QStringLiteral("Command21"), QStringLiteral("恢复出厂"), 488, 81);
    restartButton_ = button(QStringLiteral("Command26"), QStringLiteral("重启"), 584, 65);
    readProductionGraphicButton_ =
        button(QStringLiteral("Command20"), QStringLiteral("读出生产图形"), 656, 105);
    // The production button and its length box are never shown; readProductionGraphic still writes
    // the announced length into the box.
    readProductionGraphicButton_->hide();
    productionLengthBox_ = Named<QLineEdit>(QStringLiteral("Text32"), this);
    productionLengthBox_->hide();

    helpButton_ = Named<QPushButton>(QStringLiteral("Command4"), QStringLiteral("帮助"), this);
    helpButton_->hide();

    portLabel_ = Named<QLabel>(QStringLiteral("Label25"), this);
    portLabel_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    // The same spot that applyChosenBaudRate moves the label back to; placePortLabel may then lift
    // it to stay inside the strip.
    at_.moveTo(portLabel_, 250, 1000);

    portList_ = Named<QComboBox>(QStringLiteral("Combo1"), this);
    // Entry 0 stands for no port and entry k for port number k: applyChosenPort passes the index
    // straight to setPortNumber, and portChosen needs an index of 1 or more.
    portList_->addItems(PortEntries());
    portList_->setToolTip(QStringLiteral("选择或关闭串口"));
    portList_->hide();

    baudList_ = Named<QComboBox>(QStringLiteral("Combo2"), this);
    baudList_->addItems(BaudEntries());
    // The list starts with nothing chosen and disabled; startLink sets it from the stored index,
    // and dropDown enables it when it drops.
    baudList_->setCurrentIndex(-1);
    baudList_->setEnabled(false);
    baudList_->hide();

    sendModeList_ = Named<QComboBox>(QStringLiteral("Combo8"), this);
    sendModeList_->addItems(SendModeEntries());
    // No send mode is chosen until setSendMode is called, so sendMode returns -1 until then.
    sendModeList_->setCurrentIndex(-1);
    sendModeList_->hide();

    aboutLabel_ = Named<QLabel>(QStringLiteral("Label26"), QStringLiteral("关于字幕机"), this);
    aboutLabel_->hide();

    connect(choosePortButton_, &QPushButton::clicked, this, &TopRowPanel::dropPortList);
    // An entry that discovery offers maps that device to a port first; any other entry is taken as
    // a plain port choice.
    connect(portList_, &QComboBox::activated, this, [this](int index) {
        if (const DiscoveredPort* port = discoveredPorts_.offeredAt(index)) {
            mapDiscoveredPort(DiscoveredPort(*port));  // a copy: the entries are rebuilt
        } else {
            applyChosenPort();
        }
    });
    connect(changeBaudButton_, &QPushButton::clicked, this, &TopRowPanel::dropBaudList);
    // The activated index is not needed, because applyChosenBaudRate reads the list's current
    // index itself.
    connect(baudList_, &QComboBox::activated, this, [this] { applyChosenBaudRate(); });
    connect(readParamsButton_, &QPushButton::clicked, this, &TopRowPanel::readDeviceParams);
    connect(readGraphicParamsButton_, &QPushButton::clicked, this, &TopRowPanel::readGraphicParams);
    connect(readProductionGraphicButton_, &QPushButton::clicked, this,
            &TopRowPanel::readProductionGraphic);
    connect(factoryResetButton_, &QPushButton::clicked, this, &TopRowPanel::factoryReset);
    connect(restartButton_, &QPushButton::clicked, this, &TopRowPanel::restartDevice);
    connect(helpButton_, &QPushButton::clicked, this, &TopRowPanel::helpAsked);
}

void TopRowPanel::applyStartDefaults() {
    aboutLabel_->hide();
    // Kept disabled until dropPortList drops it; dropDown turns it back on.
    portList_->setEnabled(false);
    portList_->hide();
}

// The strip's height can change, so the label is checked again after each resize.
void TopRowPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePortLabel();
}

// The label is only lifted, never pushed down. With height 40 and a 12-high label at y 30, its
// bottom is 41, so it moves to 40 - 12 - 1 = 27.
void TopRowPanel::placePortLabel() {
    if (portLabel_->geometry().bottom() >= height()) {
        portLabel_->move(portLabel_->x(), height() - portLabel_->height() - 1);
    }
}

void TopRowPanel::setSendMode(int mode) {
    sendModeList_->setCurrentIndex(mode);
}

int TopRowPanel::sendMode() const {
    return sendModeList_->currentIndex();
}

QString TopRowPanel::sendModeName() const {
    return sendModeList_->currentText();
}

int TopRowPanel::sendModeCount() const {
    return sendModeList_->count();
}

// Both -1 (nothing chosen) and 0 (the closing entry) count as no port; the --device entry counts
// as chosen.
bool TopRowPanel::portChosen() const {
    return portList_->currentIndex() >= 1;
}

// The map is loaded again from the folder on every call, so edits to the file take effect at the
// next drop. Each entry's tooltip then shows either the map's refusal text or its device path.
void TopRowPanel::refreshPortMap() {
    const PortMap map = PortMap::load(window_.folder());
    window_.link().setPortMap(map);
    // The loop ends at the --device entry instead of skipping it, so that entry keeps its own path
    // tooltip and entries after it are left as they are.
    for (int k = 1; k < portList_->count() && k != devicePathEntry_; ++k) {
        const QString refusal = map.refusal(k);
        portList_->setItemData(k, refusal.isEmpty() ? map.devicePath(k) : refusal, Qt::ToolTipRole);
    }
}

// Enabling is needed because lists are kept disabled while shut; the geometry only decides where
// the popup opens.
void TopRowPanel::dropDown(QComboBox* list, int left, int top, int width) {
    list->setEnabled(true);
    list->setGeometry(left, top, width, list->sizeHint().height());
    // The list itself stays hidden; only its entries drop down at that place.
    list->showPopup();
}

// For example, prefix "串 口：" and entry "COM3" give "串 口：COM3  波特率：115200BPS". adjustSize changes
// the label's height, so placePortLabel runs afterwards.
void TopRowPanel::showPortLabel(const QString& prefix, const QString& rateText) {
    portLabel_->setText(prefix + portList_->currentText() + QStringLiteral("  波特率：") +
                        rateText + QStringLiteral("BPS"));
    portLabel_->adjustSize();
    placePortLabel();
}

// The label shows the rate the link will use, whatever the baud list shows.
void TopRowPanel::updatePortLabel(const QString& prefix) {
    showPortLabel(prefix, QString::number(window_.link().baudRate()));
}

// The path becomes the last entry and its index is remembered. startLink only chooses it if this
// runs first.
void TopRowPanel::useDevicePath(const QString& path) {
    portList_->addItem(path);
    devicePathEntry_ = portList_->count() - 1;
    portList_->setItemData(devicePathEntry_, path, Qt::ToolTipRole);
}

void TopRowPanel::startLink() {
    SerialLink& link = window_.link();
    const ProgramFolder& folder = window_.folder();
    // Line settings and an empty input queue.
    link.setLineSettings(LineSettingsFor(115200));
    link.clearInput();
    // The map has to reach the link before applyChosenPort opens a port by number.
    refreshPortMap();

    // Port: a missing file is created with COM1; an unusable value is ignored.
    const StoredChoices stored(folder);
    const auto port = stored.portNumber();
    // A missing file reads as the same default, so a failed write loses nothing.
    static_cast<void>(stored.storeDefaultPortWhenMissing());
    // The --device entry takes precedence over the stored port; a stored value that cannot be used
    // falls back to the default port.
    portList_->setCurrentIndex(devicePathEntry_ >= 0
                                   ? devicePathEntry_
                                   : port.value_or(StoredChoices::kDefaultPortNumber));
    applyChosenPort();

    // Baud rate: the same rule with index 7 (115200).
    const auto baud = stored.baudIndex();
    // A missing file reads as the same default, so a failed write loses nothing.
    static_cast<void>(stored.storeDefaultBaudWhenMissing());
    baudList_->setCurrentIndex(baud.value_or(StoredChoices::kDefaultBaudIndex));
    applyChosenBaudRate();

    // The link is left on the chosen list entry's rate, with ",N,8,1" appended to that entry's
    // text.
    link.setLineSettings(baudList_->currentText() + QStringLiteral(",N,8,1"));
    updatePortLabel(QStringLiteral("串 口："));
}

// Opening and then closing the port lets the link report any error. Nothing happens when no port
// is chosen.
void TopRowPanel::probePort() {
    if (!portChosen()) {
        return;
    }
    SerialLink& link = window_.link();
    if (link.OpenPort() == SerialError::None) {
        link.ClosePort();
    }
}

// Discovery reads the link's current map, so callers run refreshPortMap first.
void TopRowPanel::showDiscoveredPorts() {
    discoveredPorts_.show(portList_,
                          DiscoverSerialPorts(window_.link().portMap(), discoveryRoots_));
}

// The --device entry only counts when the link's port text matches it. Otherwise the link's port
// number is already the entry index, with 0 for the closing entry.
int TopRowPanel::entryInUse() const {
    const SerialLink& link = window_.link();
    if (devicePathEntry_ >= 0 && link.portListText() == portList_->itemText(devicePathEntry_)) {
        return devicePathEntry_;
    }
    return link.portNumber();
}

// The click has already moved the list to the discovered entry, so a failed save puts it back on
// the port actually in use before showing which files were not written. Reloading and re-listing
// happen in both cases, so the new line shows up as soon as it is saved.
void TopRowPanel::mapDiscoveredPort(const DiscoveredPort& port) {
    const int k = port.suggestedPort;
    const SaveResult saved = AddPortMapLine(window_.folder(), k, port.preferredPath());
    refreshPortMap();
    showDiscoveredPorts();
    if (!saved.ok()) {
        portList_->setCurrentIndex(entryInUse());
        window_.op().message(UnsavedFilesMessage(saved.unsavedFiles), UnsavedFilesTitle(),
                             Operator::Icon::Error);
        return;
    }
    portList_->setCurrentIndex(k);
    applyChosenPort();
}

// The popup opens under the button, offset down by 11 in FromPx96 units, and is as wide as the
// button.
void TopRowPanel::dropPortList() {
    refreshPortMap();
    showDiscoveredPorts();
    const QRect button = choosePortButton_->geometry();
    dropDown(portList_, button.x(), button.y() + at_.twips().px(FromPx96(11)), button.width());
    zimu::PauseMs(50);
}

// There are three cases: the --device entry, which is tested but not stored; "关闭" or no entry,
// which is stored as 0; and COM k, which is stored only after a test open succeeds.
void TopRowPanel::applyChosenPort() {
    SerialLink& link = window_.link();
    const int k = portList_->currentIndex();
    // The --device entry is the path itself; every other entry drops it.
    link.setDevicePath(k == devicePathEntry_ ? portList_->itemText(k) : QString());
    if (k == devicePathEntry_) {
        // While the second window is up, the path is taken without a test open.
        if (!window_.secondWindowShown() && link.OpenPort() == SerialError::None) {
            link.ClosePort();
        }
        // Not stored: "COM.TXT" keeps the operator's own choice for the next start.
        updatePortLabel(QStringLiteral("  串 口："));
        portList_->hide();
        return;
    }
    if (k <= 0) {
        // "关闭": remembered for the next start, and nothing is sent until a port
        // is chosen again.
        link.setPortNumber(0);
        updatePortLabel(QStringLiteral("  串 口："));
        storePortChoice(0);
        return;
    }
    // The number must be set before OpenPort, because the open uses it. A failed open returns
    // before anything is stored.
    link.setPortNumber(k);
    if (!window_.secondWindowShown()) {
        if (link.OpenPort() != SerialError::None) {
            return;  // shown; a missing port has put the list back to "关闭"
        }
        link.ClosePort();
    }
    // The link is left closed whether or not the test ran.
    if (link.isOpen()) {
        link.ClosePort();
    }
    storePortChoice(k);
    link.setPortNumber(k);
    updatePortLabel(QStringLiteral("  串 口："));
    portList_->hide();
}

// A write failure is reported to the operator but does not undo the choice already made on the
// link.
void TopRowPanel::storePortChoice(int portNumber) {
    const StoredChoices stored(window_.folder());
    if (!stored.storePortNumber(portNumber)) {
        window_.op().message(UnsavedFilesMessage({stored.portFile()}), UnsavedFilesTitle(),
                             Operator::Icon::Error);
    }
}

// Only NoSuchPort changes anything here; other codes leave the list as it is.
void TopRowPanel::onSerialError(SerialError code) {
    if (code == SerialError::NoSuchPort && portList_->currentIndex() == devicePathEntry_) {
        // The --device path is missing: "关闭", without storing that choice.
        portList_->setCurrentIndex(0);
        window_.link().setDevicePath(QString());
        window_.link().setPortNumber(0);
        updatePortLabel(QStringLiteral("  串 口："));
        return;
    }
    // Going through applyChosenPort stores 0, so a missing COM port also makes "关闭" the stored
    // choice for the next start. Index 0 does not try to open, so this cannot loop back here.
    if (code == SerialError::NoSuchPort) {
        portList_->setCurrentIndex(0);
        applyChosenPort();
    }
}

// The port list is hidden first so that two lists are never out at the same time. The offsets are
// converted from twips: 750 right of the button, 210 above its bottom edge, and 1300 wide.
void TopRowPanel::dropBaudList() {
    const QRect button = changeBaudButton_->geometry();
    const Twips& t = at_.twips();
    portList_->hide();
    dropDown(baudList_, button.x() + t.px(750), button.bottom() + 1 - t.px(210), t.px(1300));
}

// The label is reset and refreshed before the guard, so the label-only path still shows the link's
// current rate.
void TopRowPanel::applyChosenBaudRate() {
    const int index = baudList_->currentIndex();
    at_.moveTo(portLabel_, 250, 1000);
    updatePortLabel(QStringLiteral("串 口："));
    if (window_.secondWindowShown()) {
        return;  // start-up or an open dialog: the label only
    }
    // An index of -1 (nothing chosen) or one past the table sends nothing.
    if (index < 0 || index >= static_cast<int>(kBaudTable.size())) {
        return;
    }
    OperationResult changed;
    // runOffThread returns only after ChangeBaudRate has ended, so changed is filled in before it
    // is read below.
    window_.runOffThread([&] {
        changed = ChangeBaudRate(window_.link(), window_.deviceOp(), window_.folder(), index);
    });
    if (changed.done()) {
        baudList_->hide();
    }
    // The list is disabled whatever the outcome; the next dropDown enables it again. The label is
    // refreshed afterwards because the link may now be at the new rate.
    baudList_->setEnabled(false);
    updatePortLabel(QStringLiteral("串 口："));
}

void TopRowPanel::hideBaudList() {
    baudList_->hide();
}

// baudIndex is only range-checked; the rate shown is read from the link.
void TopRowPanel::showResetBaudRate(int baudIndex) {
    if (baudIndex < 0 || baudIndex >= static_cast<int>(kBaudTable.size())) {
        return;
    }
    // One line, as everywhere else: three would run down over the panels. The
    // options have moved the link to the new rate.
    updatePortLabel(QStringLiteral("  串 口："));
}

// The read runs off the GUI thread. A non-negative address is passed on through addressRead. The
// label is refreshed only when a device was found with a baud index inside the table. hideNotice
// removes the busy notice that askAndReadDeviceParams may have shown.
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
        // The device operator adds to a failure that several devices answered at once.
        Operator& box = params.found ? window_.op() : window_.deviceOp();
        box.message(params.text, QString(), Operator::Icon::None);
    }
}

// This is the button's path: it does not ask the single-device question and shows no busy notice.
void TopRowPanel::readDeviceParams() {
    if (!portChosen()) {
        window_.op().message(kNoPortChosen, QString(), Operator::Icon::Error);
        return;
    }
    showDeviceParams();
}

void TopRowPanel::factoryReset() {
    // One click would erase every device's settings: the operator confirms first.
    Operator& op = window_.op();
    if (!op.askYesNo(FactoryResetQuestion(), QString(), Operator::Icon::Question,
                     Operator::DefaultButton::No)) {
        return;
    }
    // A failure has been shown by the operation; an acknowledged reset is said so.
    OperationResult reset;
    // The call blocks until FactoryReset ends, so reset can be read right after it.
    window_.runOffThread([&] { reset = FactoryReset(window_.link(), window_.deviceOp()); });
    if (reset.done()) {
        op.message(QStringLiteral("恢复出厂完成"), QString(), Operator::Icon::Information);
    }
}

// There is no port check here; a report is shown only when the read completes.
void TopRowPanel::readGraphicParams() {
    GraphicReadBack read;
    window_.runOffThread([&] { read = ReadGraphicParameters(window_.link(), window_.deviceOp()); });
    if (read.status.done()) {
        window_.op().message(read.report, QString(), Operator::Icon::None);
    }
}

void TopRowPanel::readProductionGraphic() {
    // The operation shows its own boxes: "ok", or the error of the step that failed.
    // The length goes into Text32 as the device announces it, and the drawing is
    // shown before the files are written, so both are up when a box comes.
    ProductionGraphicRead read;
    // Both callbacks run on the worker thread and hand their work to the GUI thread through
    // onGuiThread, so the widgets are only touched there.
    window_.runOffThread([this, &read] {
        read = ReadProductionGraphic(
            window_.link(), window_.deviceOp(), window_.folder(),
            [this](int length) {
                window_.deviceOp().onGuiThread(
                    [this, length] { productionLengthBox_->setText(QString::number(length)); });
            },
            [this](const QImage& drawing, int style) {
                window_.deviceOp().onGuiThread(
                    [this, &drawing, style] { showProductionDrawing(drawing, style); });
            });
    });
}

// The window is created on the first drawing, with the top-level window as its parent, and reused
// for every later read.
void TopRowPanel::showProductionDrawing(const QImage& drawing, int style) {
    if (productionPicture_ == nullptr) {
        productionPicture_ = new ProductionPictureWindow(window());
    }
    productionPicture_->showDrawing(drawing, style);
}

// The result is discarded; any outcome message comes from the operation itself.
void TopRowPanel::restartDevice() {
    // The operation shows how it ended; the panel has nothing to update.
    window_.runOffThread(
        [this] { static_cast<void>(RestartDevice(window_.link(), window_.deviceOp())); });
}

// The steps run in order: port check, single-device question with Yes as the default, then a busy
// notice that showDeviceParams hides when the read ends.
void TopRowPanel::askAndReadDeviceParams() {
    Operator& op = window_.op();
    if (!portChosen()) {
        op.message(kNoPortChosen, QString(), Operator::Icon::Error);
        return;
    }
    if (!op.askYesNo(SingleDeviceQuestion(), QString(), Operator::Icon::None,
                     Operator::DefaultButton::Yes, true)) {
        return;
    }
    op.showBusyNotice(QStringLiteral("正在读出…"));
    showDeviceParams();
}

// Either answer of No stops here, and both questions default to No. itemTopLeft is converted from
// the parent widget's coordinates into this panel's, where dropDown places the list; the offsets
// are 150 and -70 twips.
void TopRowPanel::askAndDropBaudList(QPoint itemTopLeft) {
    Operator& op = window_.op();
    if (!op.askYesNo(BaudWarning(), QString(), Operator::Icon::Question,
                     Operator::DefaultButton::No)) {
        return;
    }
    if (!op.askYesNo(QStringLiteral("最后一次确定，真的要修改吗？"), QString(),
                     Operator::Icon::Question, Operator::DefaultButton::No)) {
        return;
    }
    const Twips& t = at_.twips();
    const QPoint here = mapFrom(parentWidget(), itemTopLeft);
    portList_->hide();
    dropDown(baudList_, here.x() + t.px(150), here.y() - t.px(70), t.px(1300));
}

}  // namespace zimu::app
