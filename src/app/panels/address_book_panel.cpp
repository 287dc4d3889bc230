// The address book panel: the list and the files live in devices/; here the
// boxes are read and what the book's operations return is put back.
#include "app/panels/address_book_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/address_list_view.h"
#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "devices/scan.h"
#include "fields/address_fields.h"
#include "link/serial_link.h"
#include "settings/file_names.h"

namespace zimu::app {

// The caption starts at zero records until load() reads the book. Widgets are placed in twips
// relative to this frame, except Frame9, which is placed relative to the window.
AddressBookPanel::AddressBookPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(QStringLiteral("设备地址队列 -- 共有0条设备地址记录"), parent),
      window_(window),
      at_(window.twips()),
      book_(window.folder()) {
    setObjectName(QStringLiteral("Frame13"));
    addressLabel_ = Named<QLabel>(QStringLiteral("Label4"), QStringLiteral("地址码"), this);
    at_.place(addressLabel_, 240, 1900, 800, 300);
    // Beside the book, on the window.
    besideFrame_ = Named<QGroupBox>(QStringLiteral("Frame9"), parent);
    at_.place(besideFrame_, 10000, 4035, 1700, 2400);
    besideFrame_->hide();

    addressList_ = Named<AddressListView>(QStringLiteral("ListView1"), this);
    at_.place(addressList_, 120, 280, 9560, 1500);
    // The address column is 1500 twips wide, converted to pixels by the window's twips scale.
    addressList_->setColumnWidth(0, at_.twips().px(1500));

    addressBox_ =
        Named<QLineEdit>(IndexedName(QStringLiteral("Text8"), 0), QStringLiteral("0"), this);
    at_.place(addressBox_, 1050, 1870, 700, 330);
    descriptionLabel_ = Named<QLabel>(QStringLiteral("Label6"), QStringLiteral("地址说明"), this);
    at_.place(descriptionLabel_, 1900, 1900, 900, 300);
    descriptionBox_ = Named<QLineEdit>(IndexedName(QStringLiteral("Text8"), 1),
                                       QStringLiteral("星海歌厅8楼705客房"), this);
    at_.place(descriptionBox_, 2800, 1870, 3000, 330);

    addButton_ = Named<QPushButton>(QStringLiteral("Command19"), QStringLiteral("添加"), this);
    modifyButton_ = Named<QPushButton>(QStringLiteral("Command22"), QStringLiteral("修改"), this);
    helpButton_ = Named<QPushButton>(QStringLiteral("Command23"), QStringLiteral("帮助"), this);
    scanButton_ =
        Named<QPushButton>(QStringLiteral("Command28"), QStringLiteral("扫描连接的设备"), this);
    at_.place(addButton_, 5900, 1840, 700, 400);
    at_.place(modifyButton_, 6650, 1840, 700, 400);
    at_.place(helpButton_, 7400, 1840, 700, 400);
    at_.place(scanButton_, 8150, 1840, 1550, 400);

    connect(addButton_, &QPushButton::clicked, this, &AddressBookPanel::addRow);
    connect(modifyButton_, &QPushButton::clicked, this, &AddressBookPanel::modifyRow);
    connect(helpButton_, &QPushButton::clicked, this, &AddressBookPanel::showBookHelp);
    connect(scanButton_, &QPushButton::clicked, this, &AddressBookPanel::scanDevices);
    connect(addressList_, &AddressListView::rowClicked, this, &AddressBookPanel::showRow);
    connect(addressList_, &AddressListView::rowChecked, this, &AddressBookPanel::storeCheckMark);
    connect(addressList_, &AddressListView::deleteRequested, this,
            &AddressBookPanel::deleteSelectedRow);
    // Both boxes trigger the check, but checkTypedAddress reads only the address box.
    for (QLineEdit* box : {addressBox_, descriptionBox_}) {
        connect(box, &QLineEdit::textChanged, this, &AddressBookPanel::checkTypedAddress);
    }
}

void AddressBookPanel::moveEvent(QMoveEvent* event) {
    QGroupBox::moveEvent(event);
    // Frame9 keeps its x and takes this frame's y. Both are children of the same window, so the
    // two tops stay level after any move.
    besideFrame_->move(besideFrame_->x(), y());
}

void AddressBookPanel::load() {
    // The loaded book replaces the one built in the constructor. The list and the count in the
    // caption are rebuilt from it.
    book_ = AddressBook::load(window_.folder());
    fillAddressList();
    setTitle(BookCaptionAfterLoad(book_.size()));
}

void AddressBookPanel::moveAddressLabelForQueue() {
    // Only x changes, to 2448 twips; the label's current y is read back in twips and kept.
    at_.moveTo(addressLabel_, 2448, at_.rectTwips(addressLabel_).y());
}

void AddressBookPanel::showBook() {
    show();
    // Frame9 holds nothing: it stays hidden rather than stand empty beside the book
    // where the window is wider than the book.
}

void AddressBookPanel::hideBook() {
    hide();
    besideFrame_->hide();
}

void AddressBookPanel::raiseBook() {
    raise();
    besideFrame_->raise();
}

void AddressBookPanel::fillAddressList() {
    // While the list is rebuilt, storeCheckMark ignores any rowChecked the list reports. Setting
    // each new item's mark therefore never writes back into the book.
    fillingAddressList_ = true;
    addressList_->clear();
    for (const AddressRow& row : book_.rows()) {
        // Each item is created with the list as its parent, so the list owns it. Column 0 holds
        // the address and column 1 the description.
        auto* item = new QTreeWidgetItem(addressList_, {row.address, row.description});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    fillingAddressList_ = false;
}

void AddressBookPanel::selectAddressRow(int row) {
    addressList_->clearSelection();
    // topLevelItem gives null for a row outside the list; the selection then stays cleared.
    if (QTreeWidgetItem* item = addressList_->topLevelItem(row)) {
        addressList_->setCurrentItem(item);
        item->setSelected(true);
        addressList_->scrollToItem(item);
    }
}

void AddressBookPanel::putBack(const BookEdit& edit) {
    // A negative selectRow means there is no row to select, and an empty caption keeps the current
    // title.
    if (edit.selectRow >= 0) {
        selectAddressRow(edit.selectRow);
    }
    if (!edit.caption.isEmpty()) {
        setTitle(edit.caption);
    }
}

void AddressBookPanel::addRow() {
    // The book checks and stores the row. The address box always takes the text the book returns,
    // even when nothing was added.
    const BookEdit edit = book_.add(addressBox_->text(), descriptionBox_->text(), window_.op());
    addressBox_->setText(edit.addressBoxText);
    if (edit.done) {
        fillAddressList();
    }
    putBack(edit);
}

void AddressBookPanel::modifyRow() {
    const int selected = addressList_->selectedRow();
    const BookEdit edit =
        book_.modify(selected, addressBox_->text(), descriptionBox_->text(), window_.op());
    addressBox_->setText(edit.addressBoxText);
    if (edit.done) {
        // Refilling the list drops the selection, so the row that was modified is selected again.
        fillAddressList();
        selectAddressRow(selected);
    }
    putBack(edit);
}

void AddressBookPanel::showBookHelp() {
    window_.showHelp(files::kAddressBookHelpFile, QStringLiteral("编辑设备地址"));
}

void AddressBookPanel::scanDevices() {
    // The queue is read on this thread before the scan starts. scanFinished is emitted once
    // runOffThread returns.
    const QByteArray queue = book_.queuedAddresses();
    window_.runOffThread(
        [&] { ScanDevices(window_.link(), window_.deviceOp(), queue, &window_.lastResolved()); });
    emit scanFinished();
}

void AddressBookPanel::showRow(int row) {
    // A row outside the book leaves both boxes as they are.
    if (row < 0 || row >= book_.size()) {
        return;
    }
    const AddressRow& r = book_.rows()[static_cast<std::size_t>(row)];
    addressBox_->setText(r.address);
    descriptionBox_->setText(r.description);
}

void AddressBookPanel::storeCheckMark(int row, bool checked) {
    if (fillingAddressList_) {
        return;
    }
    if (!book_.setChecked(row, checked, window_.op())) {
        // Not saved: the box goes back to the stored mark.
        fillAddressList();
    }
}

void AddressBookPanel::deleteSelectedRow() {
    // Only a result of Removed refreshes the list and the caption; any other result leaves them
    // unchanged.
    if (book_.remove(addressList_->selectedRow(), window_.op()) == AddressBook::Removal::Removed) {
        fillAddressList();
        // The count follows every change, a delete too.
        setTitle(BookCaptionAfterAdd(book_.size()));
    }
}

void AddressBookPanel::checkTypedAddress() {
    // When the address is rejected, the message is shown and the corrected text is put back. That
    // setText fires textChanged again, so the corrected text is checked once more.
    const FieldCheck check = CheckBookAddressBox(addressBox_->text());
    if (!check.accepted) {
        check.show(window_.op());
        addressBox_->setText(check.correctedText);
    }
}

}  // namespace zimu::app
