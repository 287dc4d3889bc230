#pragma once

#include <QGroupBox>

#include <array>

#include "app/panels/placement.h"
#include "devices/address_book.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zimu::app {

class AddressListView;
class WindowServices;

// The address book `Frame13`: the list of device addresses with their check marks
// (the queue), the boxes to add and modify a row, help, and the bus scan. The
// empty frame `Frame9` beside it comes and goes with it.
class AddressBookPanel : public QGroupBox {
    Q_OBJECT
  public:
    AddressBookPanel(WindowServices& window, QWidget* parent);

    // "data.txt" and "Lv1Checked.TXT" into the list and the caption.
    void load();
    const AddressBook& book() const { return book_; }
    QByteArray queuedAddresses() const { return book_.queuedAddresses(); }

    // With the queue as target the address label moves right.
    void moveAddressLabelForQueue();
    // The book and the frame beside it, shown, hidden or brought to the front.
    void showBook();
    void hideBook();
    void raiseBook();

    // Handlers, named after their controls.
    void Command19_Click();  // "添加"
    void Command22_Click();  // "修改"
    void Command23_Click();  // "帮助"
    void Command28_Click();  // "扫描连接的设备"
    void ListView1_Click(int row);
    void ListView1_ItemCheck(int row, bool checked);
    void ListView1_RightRelease();
    void Text8_Change();

  signals:
    // The scan has ended (it may have changed what the target panel shows).
    void scanFinished();

  protected:
    // The frame beside the book keeps to its line.
    void moveEvent(QMoveEvent* event) override;

  private:
    void fillAddressList();
    void selectAddressRow(int row);
    void putBack(const BookEdit& edit);

    WindowServices& window_;
    const Placement at_;
    AddressBook book_;
    bool fillingAddressList_ = false;
    QGroupBox* Frame9;
    QLabel* Label4;
    AddressListView* ListView1;
    std::array<QLineEdit*, 2> Text8;
    QLabel* Label6;
    QPushButton* Command19;
    QPushButton* Command22;
    QPushButton* Command23;
    QPushButton* Command28;
};

}  // namespace zimu::app
