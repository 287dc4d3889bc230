// Device setup from the top row and the other-functions items: baud rate,
// device parameters, factory reset, restart, and the two dialogs in Form2.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/clickable_label.h"
#include "app/form1.h"
#include "fields/address_fields.h"
#include "link/baud_table.h"
#include "link/serial_link.h"
#include "operator/operator.h"
#include "protocol/device_setup.h"

namespace zimu::app {

namespace {

// Shown as an error by both ways of reading device parameters while the port list is still on its
// first entry: an index below 1 counts as no port.
const QString kNoPortChosen = QStringLiteral("还没选择串口！");

// Asked before the baud list opens from the other-functions panel, with No as the default button;
// a second confirmation follows.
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

// The 25 spaces indent the question line under the first line of the box.
QString singleDeviceQuestion() {
    return QStringLiteral("这个操作将读出设备的波特率、地址码，不能有多台设备连接\r\n\r\n") +
           QString(25, u' ') + QStringLiteral("确认只有单台设备连接吗？");
}

}  // namespace

// Opens the baud list (Combo2) as a drop-down beside the Command13 button, with the port list
// hidden first so that it does not cover it. The offsets are twips turned into pixels: 750 right
// of the button, 210 above its bottom edge, 1300 wide.
void Form1::Command13_Click() {
    const QRect button = Command13->geometry();
    Combo1->hide();
    dropDown(Combo2, button.x() + twips_.px(750), button.bottom() + 1 - twips_.px(210),
             twips_.px(1300));
}

// Every selection in the baud list lands here. The port label is moved back and reset first. While
// Form2 is visible, nothing is sent to the device. An index outside kBaudTable, such as -1 with
// nothing selected, also stops before any device work.
void Form1::Combo2_Click() {
    const int index = Combo2->currentIndex();
    moveTo(Label25, 250, 1000);
    updatePortLabel(QStringLiteral("串 口："));
    if (form2Visible()) {
        return;  // start-up or an open dialog: the label only
    }
    if (index < 0 || index >= static_cast<int>(kBaudTable.size())) {
        return;
    }
    OperationResult changed;
    runOffThread([&] { changed = ChangeBaudRate(*link_, *deviceOp_, folder_, index); });
    // The list hides only after a completed change, but it is disabled after every attempt, failed
    // or not.
    if (changed.done()) {
        Combo2->hide();
    }
    Combo2->setEnabled(false);
}

// Shared by the top-row button and the other-functions item. Text1 gets the address only when it
// is not negative. Label25 is rewritten only when the device was found and baudIndex lies inside
// kBaudTable. Any busy notice is hidden before the result text, if there is one, is shown.
void Form1::showDeviceParams() {
    DeviceParams params;
    runOffThread([&] { params = ReadDeviceParams(*link_, *deviceOp_, folder_); });
    if (params.address >= 0) {
        Text1->setText(QString::number(params.address));
    }
    if (params.found && params.baudIndex >= 0 &&
        params.baudIndex < static_cast<int>(kBaudTable.size())) {
        // For example, port COM3 with a table entry of 9600 gives "串 口：COM3  波特率：9600BPS" on one
        // line.
        Label25->setText(QStringLiteral("串 口：") + Combo1->currentText() +
                         QStringLiteral("  波特率：") +
                         QString::number(kBaudTable[params.baudIndex]) + QStringLiteral("BPS"));
        Label25->adjustSize();
    }
    op_->hideNotice();
    if (!params.text.isEmpty()) {
        op_->message(params.text, QString(), Operator::Icon::None);
    }
}

// The top-row read button checks the port but, unlike the panel item, asks no single-device
// question.
void Form1::Command15_Click() {
    if (Combo1->currentIndex() < 1) {
        op_->message(kNoPortChosen, QString(), Operator::Icon::Error);
        return;
    }
    showDeviceParams();
}

// Runs with no port check or question here, unlike Command15.
void Form1::Command21_Click() {
    runOffThread([this] { FactoryReset(*link_, *deviceOp_); });
}

void Form1::Command26_Click() {
    runOffThread([this] { RestartDevice(*link_, *deviceOp_); });
}

// Indices outside Label2 are ignored. Every item except help (20) is recorded in Label19 as the
// last operation.
void Form1::Label2_Click(int index) {
    if (index < 0 || index >= static_cast<int>(Label2.size())) {
        return;
    }
    if (index != 20) {
        // mid(1) drops the first character of the item's caption.
        Label19->setText(QStringLiteral(" 最后一次操作 → ") + Label2[index]->text().mid(1));
        Label19->adjustSize();
    }
    switch (index) {
        case 5:
            openBaudListFromPanel();
            break;
        case 7:
            askAndReadDeviceParams();
            break;
        case 9:
            openFactoryOptionsDialog();
            break;
        case 10:
            openWriteAddressDialog();
            break;
        case 20:
            ShowHelpWindow(QStringLiteral("other_readme.txt"), QStringLiteral("其他功能"));
            break;
        default:
            // The device commands of the other items arrive with the other-functions panel.
            break;
    }
}

// Two confirmations, both defaulting to No, come before the same baud drop-down opens beside the
// Label2[5] item. That item's origin is mapped into inner_ coordinates, which is where the
// drop-down is placed.
void Form1::openBaudListFromPanel() {
    if (!op_->askYesNo(baudWarning(), QString(), Operator::Icon::Question,
                       Operator::DefaultButton::No)) {
        return;
    }
    if (!op_->askYesNo(QStringLiteral("最后一次确定，真的要修改吗？"), QString(),
                       Operator::Icon::Question, Operator::DefaultButton::No)) {
        return;
    }
    const QPoint item = Label2[5]->mapTo(inner_, QPoint(0, 0));
    Combo1->hide();
    dropDown(Combo2, item.x() + twips_.px(150), item.y() - twips_.px(70), twips_.px(1300));
}

// After the port check, the single-device question defaults to Yes. The busy notice stays up until
// showDeviceParams hides it.
void Form1::askAndReadDeviceParams() {
    if (Combo1->currentIndex() < 1) {
        op_->message(kNoPortChosen, QString(), Operator::Icon::Error);
        return;
    }
    if (!op_->askYesNo(singleDeviceQuestion(), QString(), Operator::Icon::None,
                       Operator::DefaultButton::Yes, true)) {
        return;
    }
    op_->showBusyNotice(QStringLiteral("正在读出…"));
    showDeviceParams();
}

// Form2 serves several uses, so arrangeFor switches its controls first. The old connections from
// Text1 and Command1 to this window are dropped before reconnecting; otherwise each opening would
// add one more connection, and each edit or click would run the handler once more.
void Form1::openWriteAddressDialog() {
    Form2* dialog = form2();
    dialog->arrangeFor(Form2::Use::WriteAddress);
    dialog->setWindowTitle(QString());
    dialog->Label4->setText(QString());
    dialog->Text1->setText(QStringLiteral("0"));
    dialog->setSizeTwips(5400, 2900);
    showDialogOverWindow(dialog);
    disconnect(dialog->Text1, nullptr, this, nullptr);
    disconnect(dialog->Command1, nullptr, this, nullptr);
    connect(dialog->Text1, &QLineEdit::textChanged, this, &Form1::writeAddressChanged);
    connect(dialog->Command1, &QPushButton::clicked, this, &Form1::writeAddressConfirmed);
}

// A refused text shows its reason and is replaced by the corrected text. That setText emits
// textChanged again, so the corrected text is checked too.
void Form1::writeAddressChanged() {
    Form2* dialog = form2_;
    if (dialog == nullptr) {
        return;
    }
    const FieldCheck check = checkWriteAddressBox(dialog->Text1->text());
    if (!check.accepted) {
        check.show(*op_);
        dialog->Text1->setText(check.correctedText);
    }
}

// form2_ is read instead of calling form2(), so nothing is created when the dialog is gone. The
// result starts as refused: a text that writeAddressValue rejects writes nothing and leaves Text1
// unchanged, yet the dialog still closes.
void Form1::writeAddressConfirmed() {
    Form2* dialog = form2_;
    if (dialog == nullptr) {
        return;
    }
    const QString text = dialog->Text1->text().trimmed();
    const std::optional<int> address = writeAddressValue(text);
    OperationResult written = OperationResult::refused(QString());
    if (address) {
        runOffThread([&] { written = WriteDeviceAddress(*link_, *deviceOp_, *address); });
    }
    if (written.done()) {
        Text1->setText(text);
    }
    // Compared again after the write so that only the same dialog is hidden and closed.
    if (form2_ == dialog) {
        dialog->Label3->hide();
        dialog->Text1->hide();
        dialog->Command1->hide();
        dialog->close();
    }
}

// Starts from the write-address setup, then switches to the factory options. Both boxes start
// cleared, and the baud list is disabled at index 2 until the second box is ticked. The four
// controls' old connections are dropped for the same reason as in openWriteAddressDialog. Cancel
// only closes the dialog.
void Form1::openFactoryOptionsDialog() {
    openWriteAddressDialog();
    Form2* dialog = form2();
    dialog->arrangeFor(Form2::Use::FactoryOptions);
    dialog->setSizeTwips(5400, 2900);  // room for the options frame
    dialog->keepOnScreen();
    dialog->Check1[0]->setChecked(false);
    dialog->Check1[1]->setChecked(false);
    dialog->Combo1->setEnabled(false);
    dialog->Combo1->setCurrentIndex(2);
    dialog->Label5->setText(QStringLiteral(" ") + dialog->Combo1->currentText() +
                            QStringLiteral("BPS"));
    disconnect(dialog->Check1[1], nullptr, this, nullptr);
    disconnect(dialog->Combo1, nullptr, this, nullptr);
    disconnect(dialog->Command2[0], nullptr, this, nullptr);
    disconnect(dialog->Command2[1], nullptr, this, nullptr);
    connect(dialog->Check1[1], &QCheckBox::toggled, dialog->Combo1, &QComboBox::setEnabled);
    connect(dialog->Combo1, &QComboBox::currentTextChanged, dialog->Label5,
            [label = dialog->Label5](const QString& rate) {
                label->setText(QStringLiteral(" ") + rate + QStringLiteral("BPS"));
            });
    connect(dialog->Command2[0], &QPushButton::clicked, dialog, &QDialog::close);
    connect(dialog->Command2[1], &QPushButton::clicked, this, &Form1::factoryOptionsConfirmed);
}

// baudIndex stays empty unless the second option is ticked, so no baud change is requested then.
// The dialog is read through form2_, as in writeAddressConfirmed.
void Form1::factoryOptionsConfirmed() {
    Form2* dialog = form2_;
    if (dialog == nullptr) {
        return;
    }
    FactoryOptions options;
    options.deleteBootCaptions = dialog->Check1[0]->isChecked();
    if (dialog->Check1[1]->isChecked()) {
        options.baudIndex = dialog->Combo1->currentIndex();
    }
    OperationResult applied;
    runOffThread([&] { applied = ApplyFactoryOptions(*link_, *deviceOp_, folder_, options); });
    if (!applied.done()) {
        return;  // nothing chosen, No, or the port failed (shown): the dialog stays
    }
    if (options.baudIndex) {
        // One line, as everywhere else: three would run down over the panels.
        Label25->setText(QStringLiteral("  串 口：") + Combo1->currentText() +
                         QStringLiteral("  波特率：") +
                         QString::number(kBaudTable[*options.baudIndex]) + QStringLiteral("BPS"));
        Label25->adjustSize();
    }
    if (form2_ == dialog) {
        dialog->close();
    }
}

}  // namespace zimu::app
