// What one panel does to another goes through the window: the signals of the
// panels are answered here, and the menu's ways to hidden panels live here.
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>

#include "app/beside_placement.h"
#include "app/form1.h"
#include "app/notice_box.h"
#include "app/panels/address_book_panel.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/panels/keypad_panel.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/target_panel.h"
#include "app/panels/top_row_panel.h"
#include "app/widget_factory.h"

namespace zimu::app {

void Form1::connectPanels() {
    connect(topRow_, &TopRowPanel::addressRead, this,
            [this](int address) { targetPanel_->setAddressText(QString::number(address)); });
    connect(topRow_, &TopRowPanel::helpAsked, this, &Form1::showHelpOnSendMode);
}

void Form1::connectHiddenPanels() {
    // The toggle alternates between the other-functions panel and the address book.
    connect(otherFunctions_, &OtherFunctionsPanel::toggled, this, [this](bool panelShown) {
        if (panelShown) {
            addressBook_->hideBook();
            topRow_->hideBaudList();
        } else {
            addressBook_->showBook();
        }
        // At once: what just opened can be seen before any other event runs.
        fitToShownControls();
    });
    connect(otherFunctions_, &OtherFunctionsPanel::baudListAsked, topRow_,
            &TopRowPanel::askAndDropBaudList);
    connect(otherFunctions_, &OtherFunctionsPanel::deviceParamsAsked, topRow_,
            &TopRowPanel::askAndReadDeviceParams);
    connect(otherFunctions_, &OtherFunctionsPanel::factoryOptionsAsked, this,
            &Form1::openFactoryOptionsDialog);
    connect(otherFunctions_, &OtherFunctionsPanel::writeAddressAsked, this,
            &Form1::openWriteAddressDialog);

    // A scan may leave the target options as the scan found them.
    connect(addressBook_, &AddressBookPanel::scanFinished, targetPanel_,
            &TargetPanel::reselectAfterScan);
}

int Form1::targetChoice() const {
    return static_cast<int>(targetPanel_->choice());
}

QString Form1::addressBoxText() const {
    return targetPanel_->addressText();
}

TargetSet Form1::targets() const {
    TargetSet targets = targetPanel_->targets(addressBook_->queuedAddresses());
    targets.skippedRows = addressBook_->book().skippedQueueRows();
    return targets;
}

LastResolvedAddress& Form1::lastResolved() {
    return targetPanel_->lastResolved();
}

// The toggle shows the book on its second state; the menu goes there directly.
void Form1::showAddressBook() {
    if (addressBook_->isVisible()) {
        addressBook_->raise();
        return;
    }
    if (!otherFunctions_->isOpen()) {
        otherFunctions_->toggle();
    }
    otherFunctions_->toggle();
    addressBook_->raiseBook();
}

// The target panel lies beyond the window's right edge; the menu shows it in a
// small window of its own, with the same controls.
void Form1::showTargetPanel() {
    if (targetDialog_ == nullptr) {
        targetDialog_ = Named<QDialog>(QStringLiteral("targetDialog"), this);
        targetDialog_->setWindowTitle(QStringLiteral("发送目标"));
        auto* layout = new QVBoxLayout(targetDialog_);
        const QSize size = targetPanel_->size();
        targetPanel_->setParent(targetDialog_);
        targetPanel_->setMinimumSize(size);
        layout->addWidget(targetPanel_);
    }
    targetPanel_->show();
    targetPanel_->showChoice();
    if (!targetDialog_->isVisible()) {
        targetDialog_->adjustSize();
        QSize frame = targetDialog_->frameGeometry().size();
        if (frame == targetDialog_->size()) {
            // Not decorated yet: the title bar and borders of the main window's kind.
            frame += frameGeometry().size() - size();
        }
        targetDialog_->move(targetDialogPlace(frame));
    }
    targetDialog_->show();
    targetDialog_->raise();
}

// Beside the window on its screen (right, else left, below, above); where the screen
// has no room for that, over the part of the window that hides the fewest controls,
// the notice box's place counted as one.
QPoint Form1::targetDialogPlace(QSize dialogFrame) const {
    const QScreen* shownOn = screen();
    const QRect available = shownOn != nullptr ? shownOn->availableGeometry() : QRect();
    QList<QRect> controls = ShownControlsOnScreen(*this);
    controls << QRect(inner_->mapToGlobal(notice_->placeInView().topLeft()),
                      notice_->placeInView().size());
    return PlaceBesideWindow(frameGeometry(), dialogFrame, available, controls);
}

void Form1::chooseVideoSource() {
    if (otherFunctions_ != nullptr) {
        otherFunctions_->dropVideoSourceList();
    }
}

// The text panel lies beyond the picture editor's right and lower edges; the menu
// brings it into the free space beside the picture panel.
void Form1::showTextPanel() {
    if (!picturePanel_->isVisible()) {
        selectSendMode(5);
    }
    // The address book would cover the caption box.
    addressBook_->hideBook();
    // The text panel takes the keypad's place beside the picture panel.
    keypad_->hide();
    characterPanel_->bringTextPanelIntoView();
}

}  // namespace zimu::app
