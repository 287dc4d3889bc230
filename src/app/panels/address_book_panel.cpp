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

AddressBookPanel::AddressBookPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(QStringLiteral("设备地址队列 -- 共有0条设备地址记录"), parent),
      window_(window),
      at_(window.twips()),
      book_(window.folder()) {
    setObjectName(QStringLiteral("Frame13"));
    Label4 = named<QLabel>(QStringLiteral("Label4"), QStringLiteral("地址码"), this);
    at_.place(Label4, 240, 1900, 800, 300);
    // Beside the book, on the window.
    Frame9 = named<QGroupBox>(QStringLiteral("Frame9"), parent);
    at_.place(Frame9, 10000, 4035, 1700, 2400);

    ListView1 = named<AddressListView>(QStringLiteral("ListView1"), this);
    at_.place(ListView1, 120, 280, 9560, 1500);
    ListView1->setColumnWidth(0, at_.twips().px(1500));

    Text8[0] = named<QLineEdit>(indexedName(QStringLiteral("Text8"), 0), QStringLiteral("0"), this);
    at_.place(Text8[0], 1050, 1870, 700, 330);
    Label6 = named<QLabel>(QStringLiteral("Label6"), QStringLiteral("地址说明"), this);
    at_.place(Label6, 1900, 1900, 900, 300);
    Text8[1] = named<QLineEdit>(indexedName(QStringLiteral("Text8"), 1),
                                QStringLiteral("星海歌厅8楼705客房"), this);
    at_.place(Text8[1], 2800, 1870, 3000, 330);

    Command19 = named<QPushButton>(QStringLiteral("Command19"), QStringLiteral("添加"), this);
    Command22 = named<QPushButton>(QStringLiteral("Command22"), QStringLiteral("修改"), this);
    Command23 = named<QPushButton>(QStringLiteral("Command23"), QStringLiteral("帮助"), this);
    Command28 =
        named<QPushButton>(QStringLiteral("Command28"), QStringLiteral("扫描连接的设备"), this);
    at_.place(Command19, 5900, 1840, 700, 400);
    at_.place(Command22, 6650, 1840, 700, 400);
    at_.place(Command23, 7400, 1840, 700, 400);
    at_.place(Command28, 8150, 1840, 1550, 400);

    connect(Command19, &QPushButton::clicked, this, &AddressBookPanel::Command19_Click);
    connect(Command22, &QPushButton::clicked, this, &AddressBookPanel::Command22_Click);
    connect(Command23, &QPushButton::clicked, this, &AddressBookPanel::Command23_Click);
    connect(Command28, &QPushButton::clicked, this, &AddressBookPanel::Command28_Click);
    connect(ListView1, &AddressListView::rowClicked, this, &AddressBookPanel::ListView1_Click);
    connect(ListView1, &AddressListView::rowChecked, this, &AddressBookPanel::ListView1_ItemCheck);
    connect(ListView1, &AddressListView::rightReleased, this,
            &AddressBookPanel::ListView1_RightRelease);
    for (QLineEdit* box : Text8) {
        connect(box, &QLineEdit::textChanged, this, &AddressBookPanel::Text8_Change);
    }
}

void AddressBookPanel::moveEvent(QMoveEvent* event) {
    QGroupBox::moveEvent(event);
    Frame9->move(Frame9->x(), y());
}

void AddressBookPanel::load() {
    book_ = AddressBook::load(window_.folder());
    fillAddressList();
    setTitle(bookCaptionAfterLoad(book_.size()));
}

void AddressBookPanel::moveAddressLabelForQueue() {
    at_.moveTo(Label4, 2448, at_.rectTwips(Label4).y());
}

void AddressBookPanel::showBook() {
    show();
    Frame9->show();
}

void AddressBookPanel::hideBook() {
    hide();
    Frame9->hide();
}

void AddressBookPanel::raiseBook() {
    raise();
    Frame9->raise();
}

void AddressBookPanel::fillAddressList() {
    fillingAddressList_ = true;
    ListView1->clear();
    for (const AddressRow& row : book_.rows()) {
        auto* item = new QTreeWidgetItem(ListView1, {row.address, row.description});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    fillingAddressList_ = false;
}

void AddressBookPanel::selectAddressRow(int row) {
    ListView1->clearSelection();
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row)) {
        ListView1->setCurrentItem(item);
        item->setSelected(true);
        ListView1->scrollToItem(item);
    }
}

void AddressBookPanel::putBack(const BookEdit& edit) {
    if (edit.selectRow >= 0) {
        selectAddressRow(edit.selectRow);
    }
    if (!edit.caption.isEmpty()) {
        setTitle(edit.caption);
    }
}

void AddressBookPanel::Command19_Click() {
    const BookEdit edit = book_.add(Text8[0]->text(), Text8[1]->text(), window_.op());
    Text8[0]->setText(edit.addressBoxText);
    if (edit.done) {
        fillAddressList();
    }
    putBack(edit);
}

void AddressBookPanel::Command22_Click() {
    const int selected = ListView1->selectedRow();
    const BookEdit edit = book_.modify(selected, Text8[0]->text(), Text8[1]->text(), window_.op());
    Text8[0]->setText(edit.addressBoxText);
    if (edit.done) {
        fillAddressList();
        selectAddressRow(selected);
    }
    putBack(edit);
}

void AddressBookPanel::Command23_Click() {
    window_.showHelp(files::kAddressBookHelpFile, QStringLiteral("编辑设备地址"));
}

void AddressBookPanel::Command28_Click() {
    const QByteArray queue = book_.queuedAddresses();
    window_.runOffThread([&] { ScanDevices(window_.link(), window_.deviceOp(), queue); });
    emit scanFinished();
}

void AddressBookPanel::ListView1_Click(int row) {
    if (row < 0 || row >= book_.size()) {
        return;
    }
    const AddressRow& r = book_.rows()[static_cast<std::size_t>(row)];
    Text8[0]->setText(r.address);
    Text8[1]->setText(r.description);
}

void AddressBookPanel::ListView1_ItemCheck(int row, bool checked) {
    if (fillingAddressList_) {
        return;
    }
    if (!book_.setChecked(row, checked, window_.op())) {
        // Not saved: the box goes back to the stored mark.
        fillAddressList();
    }
}

void AddressBookPanel::ListView1_RightRelease() {
    if (book_.remove(ListView1->selectedRow(), window_.op()) == AddressBook::Removal::Removed) {
        fillAddressList();
        // The count follows every change, a delete too.
        setTitle(bookCaptionAfterAdd(book_.size()));
    }
}

void AddressBookPanel::Text8_Change() {
    const FieldCheck check = checkBookAddressBox(Text8[0]->text());
    if (!check.accepted) {
        check.show(window_.op());
        Text8[0]->setText(check.correctedText);
    }
}

}  // namespace zimu::app
