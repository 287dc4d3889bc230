#include "app/address_list_view.h"

#include <QMouseEvent>

namespace zimu::app {

AddressListView::AddressListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("地址码"), QStringLiteral("设备地址说明")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) {
            emit rowChecked(indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
        }
    });
}

int AddressListView::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void AddressListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        if (topLevelItemCount() > 0) {
            emit rightReleased();
        }
    } else if (event->button() == Qt::LeftButton) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
            emit rowClicked(indexOfTopLevelItem(item));
        }
    }
}

// Leaving the list clears its tooltip.
void AddressListView::leaveEvent(QEvent* event) {
    setToolTip(QString());
    QTreeWidget::leaveEvent(event);
}

}  // namespace zimu::app
