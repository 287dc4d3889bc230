// The two setup dialogs in Form2: writing a device address and the factory-reset
// options. What they change shows in the target panel and the port label.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/form1.h"
#include "app/panels/target_panel.h"
#include "app/panels/top_row_panel.h"
#include "app/window_titles.h"
#include "fields/address_fields.h"
#include "link/serial_link.h"
#include "operations/device_setup.h"
#include "operator/operator.h"

namespace zimu::app {

// Readies the shared Form2 for writing a device address: the box starts at "0", and its edits and
// the write button are wired to this window's handlers. openFactoryOptionsDialog also calls this
// first to reset and show the same dialog.
void Form1::openWriteAddressDialog() {
    Form2* dialog = form2();
    dialog->arrangeFor(Form2::Use::WriteAddress);
    dialog->setWindowTitle(ShownTitle(QString()));
    dialog->noticeLabel_->setText(QString());
    dialog->addressBox_->setText(QStringLiteral("0"));
    dialog->setSizeTwips(5400, 2900);
    showDialogOverWindow(dialog);
    // The same Form2 serves each opening, and Qt keeps duplicate connections, so earlier ones are
    // dropped first; otherwise one edit or click would run a handler once per opening.
    disconnect(dialog->addressBox_, nullptr, this, nullptr);
    disconnect(dialog->writeAddressButton_, nullptr, this, nullptr);
    connect(dialog->addressBox_, &QLineEdit::textChanged, this, &Form1::writeAddressChanged);
    connect(dialog->writeAddressButton_, &QPushButton::clicked, this,
            &Form1::writeAddressConfirmed);
}

void Form1::writeAddressChanged() {
    Form2* dialog = form2_;
    if (dialog == nullptr) {
        return;
    }
    // A refused text is reported through the operator and replaced by the check's corrected text;
    // when that differs, setText fires textChanged and the corrected text is checked in turn.
    const FieldCheck check = CheckWriteAddressBox(dialog->addressBox_->text());
    if (!check.accepted) {
        check.show(*op_);
        dialog->addressBox_->setText(check.correctedText);
    }
}

void Form1::writeAddressConfirmed() {
    Form2* dialog = form2_;
    if (dialog == nullptr) {
        return;
    }
    const QString text = dialog->addressBox_->text().trimmed();
    const std::optional<int> address = WriteAddressValue(text);
    // Starts as refused, so an address WriteAddressValue cannot read skips the device and leaves
    // the target panel alone, yet the dialog still closes below.
    OperationResult written = OperationResult::refused(QString());
    if (address) {
        // runOffThread waits for the worker while the event loop runs, so capturing written by
        // reference holds for the whole operation.
        runOffThread([&] { written = WriteDeviceAddress(*link_, *deviceOp_, *address); });
    }
    if (written.done()) {
        targetPanel_->setAddressText(text);
    }
    // The event loop ran during the write, so the dialog may have been closed or replaced
    // meanwhile; only the one that was confirmed is closed.
    if (form2_ == dialog) {
        dialog->addressPrompt_->hide();
        dialog->addressBox_->hide();
        dialog->writeAddressButton_->hide();
        dialog->close();
    }
}

void Form1::openFactoryOptionsDialog() {
    openWriteAddressDialog();
    Form2* dialog = form2();
    dialog->arrangeFor(Form2::Use::FactoryOptions);
    dialog->setSizeTwips(5400, 2900);  // room for the options frame
    dialog->keepOnScreen();
    dialog->deleteBootCaptionsOption_->setChecked(false);
    dialog->changeBaudOption_->setChecked(false);
    dialog->baudList_->setEnabled(false);
    // The baud list starts disabled at its third entry; ticking the option enables it, and its
    // label reads a space, the rate text and "BPS".
    dialog->baudList_->setCurrentIndex(2);
    dialog->baudLabel_->setText(QStringLiteral(" ") + dialog->baudList_->currentText() +
                                QStringLiteral("BPS"));
    disconnect(dialog->changeBaudOption_, nullptr, this, nullptr);
    disconnect(dialog->baudList_, nullptr, this, nullptr);
    disconnect(dialog->cancelButton_, nullptr, this, nullptr);
    disconnect(dialog->confirmButton_, nullptr, this, nullptr);
    connect(dialog->changeBaudOption_, &QCheckBox::toggled, dialog->baudList_,
            &QComboBox::setEnabled);
    connect(dialog->baudList_, &QComboBox::currentTextChanged, dialog->baudLabel_,
            [label = dialog->baudLabel_](const QString& rate) {
                label->setText(QStringLiteral(" ") + rate + QStringLiteral("BPS"));
            });
    connect(dialog->cancelButton_, &QPushButton::clicked, dialog, &QDialog::close);
    connect(dialog->confirmButton_, &QPushButton::clicked, this, &Form1::factoryOptionsConfirmed);
}

void Form1::factoryOptionsConfirmed() {
    Form2* dialog = form2_;
    if (dialog == nullptr) {
        return;
    }
    FactoryOptions options;
    options.deleteBootCaptions = dialog->deleteBootCaptionsOption_->isChecked();
    // baudIndex stays empty unless the change-baud option is ticked, so the top row only shows a
    // new rate when one was sent.
    if (dialog->changeBaudOption_->isChecked()) {
        options.baudIndex = dialog->baudList_->currentIndex();
    }
    OperationResult applied;
    runOffThread([&] { applied = ApplyFactoryOptions(*link_, *deviceOp_, folder_, options); });
    if (!applied.done()) {
        return;  // nothing chosen, No, or the port failed (shown): the dialog stays
    }
    if (options.baudIndex) {
        topRow_->showResetBaudRate(*options.baudIndex);
    }
    if (form2_ == dialog) {
        dialog->close();
    }
}

}  // namespace zimu::app
