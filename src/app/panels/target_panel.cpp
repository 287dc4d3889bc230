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
        Option2[i] =
            named<QRadioButton>(indexedName(QStringLiteral("Option2"), i), captions[i], this);
        at_.place(Option2[i], 120, 120 + i * 360, 1800, 330);
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
    Text1 = named<QLineEdit>(QStringLiteral("Text1"), QStringLiteral("0"), this);
    at_.place(Text1, 1950, 480, 800, 330);
    Check1 = named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("发送后校验是否成功"), this);
    Check1->setChecked(true);
    at_.place(Check1, 120, 1260, 2700, 330);
    connect(Text1, &QLineEdit::textChanged, this, &TargetPanel::Text1_Change);
}

void TargetPanel::selectOption(int index) {
    if (index < 0 || index > 2) {
        return;
    }
    const auto choice = targetChoiceFromIndex(index);
    if (!choice) {
        return;
    }
    Option2[index]->setChecked(true);
    const StoredChoices stored(window_.folder());
    if (!stored.storeTargetChoice(index)) {
        window_.op().message(unsavedFilesMessage({stored.targetChoiceFile()}), unsavedFilesTitle(),
                             Operator::Icon::Error);
    }
    choice_ = *choice;
    Check1->setChecked(verifyFollowsChoice(*choice));
    Check1->setVisible(Check1->isChecked());
}

void TargetPanel::restoreStoredChoice() {
    for (QRadioButton* option : Option2) {
        option->setEnabled(false);
    }
    const StoredChoices stored(window_.folder());
    if (stored.targetChoiceBeyondOptions()) {
        // 3 or more: no option is selected and the file stays as it is.
        for (QRadioButton* option : Option2) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    } else {
        // Missing or unusable (not a number, negative): broadcast.
        selectOption(stored.targetChoice().value_or(0));
    }
    for (QRadioButton* option : Option2) {
        option->setEnabled(true);
    }
}

void TargetPanel::showChoice() {
    // A stored choice beyond the options left none selected; that stays so.
    const bool anySelected =
        std::any_of(Option2.begin(), Option2.end(),
                    [](const QRadioButton* option) { return option->isChecked(); });
    if (anySelected) {
        Option2[static_cast<int>(choice_)]->setChecked(true);
    }
    Check1->setVisible(Check1->isChecked());
}

void TargetPanel::reselectAfterScan() {
    // Selecting the option again sets the verify option as selecting it does.
    if (choice_ != TargetChoice::Queue) {
        selectOption(static_cast<int>(choice_));
    }
    showChoice();
}

void TargetPanel::setAddressText(const QString& text) {
    Text1->setText(text);
}

QString TargetPanel::addressText() const {
    return Text1->text();
}

TargetSet TargetPanel::targets(const QByteArray& queue) const {
    TargetSet targets;
    targets.choice = choice_;
    const AddressBoxValue box = addressBoxValue(Text1->text());
    targets.address = box.address;
    targets.addressRefusal = box.refusal;
    targets.queue = queue;
    targets.verify = Check1->isChecked();
    return targets;
}

void TargetPanel::Option2_Click(int index) {
    selectOption(index);
}

void TargetPanel::Text1_Change() {
    const FieldCheck check = checkAddressBox(Text1->text());
    if (!check.accepted) {
        check.show(window_.op());
        Text1->setText(check.correctedText);
    }
}

}  // namespace zimu::app
