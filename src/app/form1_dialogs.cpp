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
#include "fields/address_fields.h"
#include "link/serial_link.h"
#include "operations/device_setup.h"
#include "operator/operator.h"

namespace zimu::app {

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
        targetPanel_->setAddressText(text);
    }
    if (form2_ == dialog) {
        dialog->Label3->hide();
        dialog->Text1->hide();
        dialog->Command1->hide();
        dialog->close();
    }
}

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
        topRow_->showResetBaudRate(*options.baudIndex);
    }
    if (form2_ == dialog) {
        dialog->close();
    }
}

}  // namespace zimu::app
