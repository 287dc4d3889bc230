#pragma once

#include <QGroupBox>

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
// frame `Frame9` beside it holds nothing and stays hidden.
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

    // "扫描连接的设备" (Command28); the menu reaches it too.
    void scanDevices();

  signals:
    // The scan has ended (it may have changed what the target panel shows).
    void scanFinished();

  protected:
    // The frame beside the book keeps to its line.
    void moveEvent(QMoveEvent* event) override;

  private:
    // Handlers of the buttons, the list and the boxes.
    void addRow();                               // Command19 "添加"
    void modifyRow();                            // Command22 "修改"
    void showBookHelp();                         // Command23 "帮助"
    void showRow(int row);                       // a left click on the list: the row in the boxes
    void storeCheckMark(int row, bool checked);  // a check mark of the list
    void deleteSelectedRow();                    // "删除" of the row's menu
    void checkTypedAddress();                    // either box changed

    void fillAddressList();
    void selectAddressRow(int row);
    void putBack(const BookEdit& edit);

    WindowServices& window_;
    const Placement at_;
    AddressBook book_;
    bool fillingAddressList_ = false;
    QGroupBox* besideFrame_;        // Frame9
    QLabel* addressLabel_;          // Label4 "地址码"
    AddressListView* addressList_;  // ListView1
    QLineEdit* addressBox_;         // Text8(0)
    QLineEdit* descriptionBox_;     // Text8(1)
    QLabel* descriptionLabel_;      // Label6 "地址说明"
    QPushButton* addButton_;        // Command19 "添加"
    QPushButton* modifyButton_;     // Command22 "修改"
    QPushButton* helpButton_;       // Command23 "帮助"
    QPushButton* scanButton_;       // Command28 "扫描连接的设备"
};

}  // namespace zimu::app
