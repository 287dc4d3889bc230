/*
 * Builds the target group box from three radio options, an address box and a verify check box, and
 * keeps the chosen target in choice_. Selecting an option stores its index through StoredChoices
 * and reports a failed save. It then checks and shows the verify option as VerifyFollowsChoice
 * decides. restoreStoredChoice applies the stored index at start-up. targets packs the choice, the
 * address, the queue and the verify state into a TargetSet that writes back into lastResolved_.
 */
#include "app/panels/target_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "fields/address_fields.h"
#include "settings/save_result.h"
#include "settings/stored_choices.h"

namespace zimu::app {

TargetPanel::TargetPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame2"));
    const std::array<QString, 3> captions = {QStringLiteral("按广播"), QStringLiteral("按指定地址"),
                                             QStringLiteral("按地址队列")};
    for (int i = 0; i < 3; ++i) {
        targetOptions_[i] =
            Named<QRadioButton>(IndexedName(QStringLiteral("Option2"), i), captions[i], this);
        // The options are stacked 360 twips apart starting at 120, so the address box at 480 sits
        // beside the second option.
        at_.place(targetOptions_[i], 120, 120 + i * 360, 1800, 330);
        // clicked fires only for user clicks and not for setChecked, so checking an option from
        // code does not call selectOption again.
        connect(targetOptions_[i], &QRadioButton::clicked, this, [this, i] { selectOption(i); });
    }
    addressBox_ = Named<QLineEdit>(QStringLiteral("Text1"), QStringLiteral("0"), this);
    at_.place(addressBox_, 1950, 480, 800, 330);
    verifyOption_ =
        Named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("发送后校验是否成功"), this);
    // The box starts checked, so it stays visible until a choice turns it off.
    verifyOption_->setChecked(true);
    at_.place(verifyOption_, 120, 1260, 2700, 330);
    connect(addressBox_, &QLineEdit::textChanged, this, &TargetPanel::checkTypedAddress);
}

void TargetPanel::selectOption(int index) {
    // An index outside 0..2, or one with no TargetChoice, is ignored, and the choice, the file and
    // the boxes stay as they were.
    if (index < 0 || index > 2) {
        return;
    }
    const auto choice = TargetChoiceFromIndex(index);
    if (!choice) {
        return;
    }
    targetOptions_[index]->setChecked(true);
    const StoredChoices stored(window_.folder());
    // A failed save is reported, but the choice still takes effect.
    if (!stored.storeTargetChoice(index)) {
        window_.op().message(UnsavedFilesMessage({stored.targetChoiceFile()}), UnsavedFilesTitle(),
                             Operator::Icon::Error);
    }
    choice_ = *choice;
    verifyOption_->setChecked(VerifyFollowsChoice(*choice));
    // The verify box is shown only while it is checked, so a choice that turns it off also hides
    // it.
    verifyOption_->setVisible(verifyOption_->isChecked());
}

void TargetPanel::restoreStoredChoice() {
    // The options stay disabled until the stored choice has been applied.
    for (QRadioButton* option : targetOptions_) {
        option->setEnabled(false);
    }
    const StoredChoices stored(window_.folder());
    if (stored.targetChoiceBeyondOptions()) {
        // 3 or more: no option is selected and the file stays as it is.
        for (QRadioButton* option : targetOptions_) {
            // An auto-exclusive radio button cannot be unchecked while it is the checked one in
            // its group, so exclusivity is switched off around setChecked(false).
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    } else {
        // Missing or unusable (not a number, negative): broadcast.
        selectOption(stored.targetChoice().value_or(0));
    }
    for (QRadioButton* option : targetOptions_) {
        option->setEnabled(true);
    }
}

void TargetPanel::showChoice() {
    // A stored choice beyond the options left none selected; that stays so.
    const bool anySelected =
        std::any_of(targetOptions_.begin(), targetOptions_.end(),
                    [](const QRadioButton* option) { return option->isChecked(); });
    if (anySelected) {
        // choice_ indexes targetOptions_ directly, so its value must stay within 0..2.
        targetOptions_[static_cast<int>(choice_)]->setChecked(true);
    }
    verifyOption_->setVisible(verifyOption_->isChecked());
}

void TargetPanel::reselectAfterScan() {
    // Selecting the option again sets the verify option as selecting it does.
    if (choice_ != TargetChoice::Queue) {
        selectOption(static_cast<int>(choice_));
    }
    showChoice();
}

void TargetPanel::setAddressText(const QString& text) {
    addressBox_->setText(text);
}

QString TargetPanel::addressText() const {
    return addressBox_->text();
}

TargetSet TargetPanel::targets(const QByteArray& queue) const {
    TargetSet targets;
    targets.choice = choice_;
    // An address that cannot be used leaves its refusal in the set instead of stopping here.
    const AddressBoxValue box = AddressBoxValueOf(addressBox_->text());
    targets.address = box.address;
    targets.addressRefusal = box.refusal;
    targets.queue = queue;
    targets.verify = verifyOption_->isChecked();
    // The set points at this panel's lastResolved_, so it must not outlive the panel.
    targets.lastResolved = &lastResolved_;
    return targets;
}

void TargetPanel::checkTypedAddress() {
    const FieldCheck check = CheckAddressBox(addressBox_->text());
    if (!check.accepted) {
        check.show(window_.op());
        // Replacing the text fires textChanged again, so the corrected text is checked once more.
        addressBox_->setText(check.correctedText);
    }
}

}  // namespace zimu::app
