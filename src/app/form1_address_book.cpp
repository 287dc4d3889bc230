// The address book panel (Frame13), the scan button, and the target panel's
// handlers: the list and the files live in devices/ and link/; here the boxes are
// read and what the operations return is put back.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/address_list_view.h"
#include "app/clickable_label.h"
#include "app/form1.h"
#include "app/widget_factory.h"
#include "devices/scan.h"
#include "fields/address_fields.h"
#include "link/serial_link.h"

namespace zimu::app {

void Form1::buildAddressBookPanel() {
    ListView1 = named<AddressListView>(QStringLiteral("ListView1"), Frame13);
    place(ListView1, 120, 280, 9560, 1500);
    // Column 0 width is given in twips and converted to pixels.
    ListView1->setColumnWidth(0, twips_.px(1500));

    Text8[0] =
        named<QLineEdit>(indexedName(QStringLiteral("Text8"), 0), QStringLiteral("0"), Frame13);
    place(Text8[0], 1050, 1870, 700, 330);
    Label6 = named<QLabel>(QStringLiteral("Label6"), QStringLiteral("地址说明"), Frame13);
    place(Label6, 1900, 1900, 900, 300);
    Text8[1] = named<QLineEdit>(indexedName(QStringLiteral("Text8"), 1),
                                QStringLiteral("星海歌厅8楼705客房"), Frame13);
    place(Text8[1], 2800, 1870, 3000, 330);

    Command19 = named<QPushButton>(QStringLiteral("Command19"), QStringLiteral("添加"), Frame13);
    Command22 = named<QPushButton>(QStringLiteral("Command22"), QStringLiteral("修改"), Frame13);
    Command23 = named<QPushButton>(QStringLiteral("Command23"), QStringLiteral("帮助"), Frame13);
    Command28 =
        named<QPushButton>(QStringLiteral("Command28"), QStringLiteral("扫描连接的设备"), Frame13);
    place(Command19, 5900, 1840, 700, 400);
    place(Command22, 6650, 1840, 700, 400);
    place(Command23, 7400, 1840, 700, 400);
    place(Command28, 8150, 1840, 1550, 400);

    connect(Command19, &QPushButton::clicked, this, &Form1::Command19_Click);
    connect(Command22, &QPushButton::clicked, this, &Form1::Command22_Click);
    connect(Command23, &QPushButton::clicked, this, &Form1::Command23_Click);
    connect(Command28, &QPushButton::clicked, this, &Form1::Command28_Click);
    connect(ListView1, &AddressListView::rowClicked, this, &Form1::ListView1_Click);
    connect(ListView1, &AddressListView::rowChecked, this, &Form1::ListView1_ItemCheck);
    connect(ListView1, &AddressListView::rightReleased, this, &Form1::ListView1_RightRelease);
    // Both boxes share one change handler, which checks only the address box.
    for (QLineEdit* box : Text8) {
        connect(box, &QLineEdit::textChanged, this, &Form1::Text8_Change);
    }
}

void Form1::fillAddressList() {
    // setCheckState on each new item emits itemChanged, which AddressListView turns into
    // rowChecked. The flag makes ListView1_ItemCheck ignore those, so a refill does not write the
    // marks back into the book.
    fillingAddressList_ = true;
    ListView1->clear();
    for (const AddressRow& row : book_.rows()) {
        auto* item = new QTreeWidgetItem(ListView1, {row.address, row.description});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    fillingAddressList_ = false;
}

void Form1::selectAddressRow(int row) {
    // Clearing first keeps a single row selected; an out-of-range row leaves none, since
    // topLevelItem returns null for it.
    ListView1->clearSelection();
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row)) {
        ListView1->setCurrentItem(item);
        item->setSelected(true);
        ListView1->scrollToItem(item);
    }
}

void Form1::Command19_Click() {
    // The book checks and stores the entry, showing its own boxes through op_. The result says
    // what to redo here: the address box text is always set, the list is refilled only when done,
    // a row is selected when selectRow is not negative, and the title changes when caption is
    // non-empty.
    const BookEdit edit = book_.add(Text8[0]->text(), Text8[1]->text(), *op_);
    Text8[0]->setText(edit.addressBoxText);
    if (edit.done) {
        fillAddressList();
    }
    if (edit.selectRow >= 0) {
        selectAddressRow(edit.selectRow);
    }
    if (!edit.caption.isEmpty()) {
        Frame13->setTitle(edit.caption);
    }
}

void Form1::Command22_Click() {
    // -1 when no row is selected; it is passed to the book as is.
    const int selected = ListView1->selectedRow();
    const BookEdit edit = book_.modify(selected, Text8[0]->text(), Text8[1]->text(), *op_);
    Text8[0]->setText(edit.addressBoxText);
    if (edit.done) {
        fillAddressList();
        // A refill loses the selection, so the modified row is selected again; a selectRow from
        // the book then takes over.
        selectAddressRow(selected);
    }
    if (edit.selectRow >= 0) {
        selectAddressRow(edit.selectRow);
    }
    if (!edit.caption.isEmpty()) {
        Frame13->setTitle(edit.caption);
    }
}

void Form1::Command23_Click() {
    ShowHelpWindow(QStringLiteral("edit_addr_readme.txt"), QStringLiteral("编辑设备地址"));
}

void Form1::Command28_Click() {
    // The queue is read from the book before the scan starts.
    const QByteArray queue = book_.queuedAddresses();
    runOffThread([&] { ScanDevices(*link_, *deviceOp_, queue); });
    // The option of a broadcast or one-address choice is selected again afterwards,
    // which sets the verify option as selecting it does.
    if (targetChoice_ != TargetChoice::Queue) {
        selectTargetOption(static_cast<int>(targetChoice_));
    }
    showTargetChoice();
}

void Form1::ListView1_Click(int row) {
    if (row < 0 || row >= book_.size()) {
        return;
    }
    const AddressRow& r = book_.rows()[static_cast<std::size_t>(row)];
    Text8[0]->setText(r.address);
    Text8[1]->setText(r.description);
}

void Form1::ListView1_ItemCheck(int row, bool checked) {
    if (fillingAddressList_) {
        return;
    }
    // A refill started here sets the flag itself, so its own check changes do not come back into
    // this handler.
    if (!book_.setChecked(row, checked, *op_)) {
        // Not saved: the box goes back to the stored mark.
        fillAddressList();
        return;
    }
}

void Form1::ListView1_RightRelease() {
    // The list is refilled only on an actual removal; other results leave it unchanged.
    if (book_.remove(ListView1->selectedRow(), *op_) == AddressBook::Removal::Removed) {
        fillAddressList();
    }
}

void Form1::Text8_Change() {
    const FieldCheck check = checkBookAddressBox(Text8[0]->text());
    if (!check.accepted) {
        check.show(*op_);
        // setText emits textChanged, so the handler runs again on the corrected text.
        Text8[0]->setText(check.correctedText);
    }
}

// The toggle shows the book on its second state; the menu goes there directly.
void Form1::showAddressBook() {
    if (Frame13->isVisible()) {
        Frame13->raise();
        return;
    }
    // Label8_Click runs once when the label already reads 收起其他功能, else twice.
    if (Label8->text() != QStringLiteral("收起其他功能")) {
        Label8_Click();
    }
    Label8_Click();
    Frame13->raise();
    // Frame9 is raised after Frame13, so it stays above the book.
    Frame9->raise();
}

void Form1::showTargetChoice() {
    // targetChoice_ indexes Option2 directly, so the enum values must follow the option order: 0
    // broadcast, 1 one address, 2 queue.
    Option2[static_cast<int>(targetChoice_)]->setChecked(true);
    // The verify box is visible only while it is checked.
    Check1->setVisible(Check1->isChecked());
}

void Form1::Option2_Click(int index) {
    selectTargetOption(index);
}

void Form1::Check1_Click() {}

TargetSet Form1::targets() const {
    // Built anew from the controls and the book on each call. The address box is parsed now, and
    // its refusal travels in the set beside the address.
    TargetSet targets;
    targets.choice = targetChoice_;
    const AddressBoxValue box = addressBoxValue(Text1->text());
    targets.address = box.address;
    targets.addressRefusal = box.refusal;
    targets.queue = book_.queuedAddresses();
    targets.skippedRows = book_.skippedQueueRows();
    targets.verify = Check1->isChecked();
    return targets;
}

// The target panel lies beyond the window's right edge; the menu shows it in a
// small window of its own, with the same controls.
void Form1::showTargetPanel() {
    // Built on the first call only: Frame2 moves into the dialog, keeping its current size as a
    // minimum, and stays there for later calls.
    if (targetDialog_ == nullptr) {
        targetDialog_ = named<QDialog>(QStringLiteral("targetDialog"), this);
        targetDialog_->setWindowTitle(QStringLiteral("发送目标"));
        auto* layout = new QVBoxLayout(targetDialog_);
        const QSize size = Frame2->size();
        Frame2->setParent(targetDialog_);
        Frame2->setMinimumSize(size);
        layout->addWidget(Frame2);
    }
    Frame2->show();
    // Each opening refreshes the options from targetChoice_.
    showTargetChoice();
    targetDialog_->show();
    targetDialog_->raise();
}

}  // namespace zimu::app
