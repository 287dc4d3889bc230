/*
 * Turns Qt's item and mouse events on a flat, single-selection two-column tree into row-index
 * signals. Rows are top-level items, so every index comes from indexOfTopLevelItem. A left-button
 * release over a row emits rowClicked, and a change to a row's column-0 check box emits
 * rowChecked. The menu's only action emits deleteRequested without a row, so the receiver reads
 * selectedRow.
 */
#include "app/address_list_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace zimu::app {

AddressListView::AddressListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("地址码"), QStringLiteral("设备地址说明")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    // itemChanged fires for any change to an item's data, including check states set from code;
    // only column 0 holds the check box, so changes in other columns are ignored.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) {
            emit rowChecked(indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
        }
    });
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("addressRowMenu"));
    connect(rowMenu_->addAction(QStringLiteral("删除")), &QAction::triggered, this,
            &AddressListView::deleteRequested);
}

int AddressListView::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void AddressListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, so the selection already reflects the click when rowClicked
    // goes out.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
            emit rowClicked(indexOfTopLevelItem(item));
        }
    }
}

// Over a row the menu acts on that row; elsewhere (or from the keyboard) on the
// selected one; with no row selected there is nothing to offer.
void AddressListView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        if (QTreeWidgetItem* item = itemAt(event->pos())) {
            setCurrentItem(item);
            item->setSelected(true);
        }
    }
    // Reached also after a right click on empty space, where the earlier selection, if any, stays
    // the target.
    if (selectedRow() < 0) {
        return;
    }
    rowMenu_->popup(event->globalPos());
}

// Leaving the list clears its tooltip.
void AddressListView::leaveEvent(QEvent* event) {
    setToolTip(QString());
    QTreeWidget::leaveEvent(event);
}

}  // namespace zimu::app
