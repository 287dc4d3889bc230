#pragma once

#include <QTreeWidget>

class QMenu;

namespace zimu::app {

// The address list `ListView1`: two columns with check boxes. A left click
// selects a row; the right button opens the row's menu ("删除").
class AddressListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit AddressListView(QWidget* parent = nullptr);

    // The row of the current item, or -1.
    int selectedRow() const;

  signals:
    void rowClicked(int row);
    // "删除" of the row's menu, for the selected row.
    void deleteRequested();
    void rowChecked(int row, bool checked);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QMenu* rowMenu_;
};

}  // namespace zimu::app
