#pragma once

#include <QTreeWidget>

namespace zimu::app {

// The address list `ListView1`: two columns with check boxes. A right-button
// release over it asks for a delete; a left click selects a row.
class AddressListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit AddressListView(QWidget* parent = nullptr);

    // The row of the current item, or -1.
    int selectedRow() const;

  signals:
    void rowClicked(int row);
    void rightReleased();
    void rowChecked(int row, bool checked);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace zimu::app
