// Port choice: "选择串口" drops the port list down; picking an entry probes the
// port and stores it in "COM.TXT".
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/form1.h"
#include "link/port_map.h"
#include "link/serial_link.h"
#include "settings/settings_files.h"
#include "settings/stored_choices.h"

namespace zimu::app {

void Form1::refreshPortMap() {
    const PortMap map = PortMap::load(folder_);
    link_->setPortMap(map);
    for (int k = 1; k < Combo1->count(); ++k) {
        Combo1->setItemData(k, map.devicePath(k), Qt::ToolTipRole);
    }
}

void Form1::dropDown(QComboBox* list, int left, int top, int width) {
    list->setEnabled(true);
    list->setGeometry(left, top, width, list->sizeHint().height());
    // The list itself stays hidden; only its entries drop down at that place.
    list->showPopup();
}

void Form1::Command11_Click() {
    refreshPortMap();
    const QRect button = Command11[0]->geometry();
    dropDown(Combo1, button.x(), button.y() + twips_.px(fromPx96(11)), button.width());
    zimu::pauseMs(50);
}

void Form1::updatePortLabel(const QString& prefix) {
    Label25->setText(prefix + Combo1->currentText() + QStringLiteral("  波特率：") +
                     Combo2->currentText() + QStringLiteral("BPS"));
    Label25->adjustSize();
}

void Form1::Combo1_Click() {
    const int k = Combo1->currentIndex();
    if (k <= 0) {
        // "关闭": remembered for the next start; the link keeps its port.
        updatePortLabel(QStringLiteral("  串 口："));
        StoredChoices(folder_).storePortNumber(0);
        return;
    }
    link_->setPortNumber(k);
    if (!form2Visible()) {
        if (link_->OpenPort() != SerialError::None) {
            return;  // shown; a missing port has put the list back to "关闭"
        }
        link_->ClosePort();
    }
    folder_.ensureSavefiles();
    if (link_->isOpen()) {
        link_->ClosePort();
    }
    StoredChoices(folder_).storePortNumber(k);
    link_->setPortNumber(k);
    updatePortLabel(QStringLiteral("  串 口："));
    Combo1->hide();
}

void Form1::onSerialError(int code) {
    if (code == static_cast<int>(SerialError::NoSuchPort)) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
}

}  // namespace zimu::app
