#pragma once

#include <QPoint>
#include <QWidget>

#include "app/panels/placement.h"
#include "app/panels/port_list_adapters.h"
#include "link/port_discovery.h"
#include "link/serial_error.h"

class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zimu::app {

class ProductionPictureWindow;
class WindowServices;

// The strip along the window's top: the device-setup buttons, the port status
// label, the hidden port, baud and send-mode lists and the hidden help button.
// Reading the device parameters here also gives the address the device answered,
// which the window hands to the target panel (addressRead).
class TopRowPanel : public QWidget {
    Q_OBJECT
  public:
    TopRowPanel(WindowServices& window, QWidget* parent);

    // Start-up: the lists stay shut and "关于字幕机" hidden.
    void applyStartDefaults();
    // zimu --device PATH: the port list gets PATH as an entry after "COM18" and
    // startLink chooses it (the stored port choice stays as it is). Before startLink.
    void useDevicePath(const QString& path);
    // Line settings, "COM.TXT" and "BTL.TXT" restored into the lists and the link.
    void startLink();
    // Where the port list looks for the machine's serial devices (/dev, /sys);
    // tests give a scratch tree.
    void setDiscoveryRoots(const DiscoveryRoots& roots) { discoveryRoots_ = roots; }
    // A chosen port is opened and closed once; errors are shown by the link.
    void probePort();
    bool portChosen() const;

    // The send-mode list Combo8 (hidden; the program sets it).
    void setSendMode(int mode);
    int sendMode() const;
    QString sendModeName() const;
    int sendModeCount() const;

    // The other-functions items that reach the device setup.
    void askAndReadDeviceParams();
    // Two warnings, then the baud list drops down at itemTopLeft (window coordinates).
    void askAndDropBaudList(QPoint itemTopLeft);
    void hideBaudList();
    // After a factory reset to another rate: the label shows that rate.
    void showResetBaudRate(int baudIndex);

    // A port the link could not find puts the list back to "关闭".
    void onSerialError(SerialError code);

    // The baud list's choice (Combo2): the label, and the device moved to that rate.
    void applyChosenBaudRate();
    // "读出生产图形" (Command20, hidden; the menu reaches it).
    void readProductionGraphic();

  signals:
    // A device answered the parameter read with its address.
    void addressRead(int address);
    // The hidden "帮助" button: help on the current send mode.
    void helpAsked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    int devicePathEntry_ = -1;  // the port list's entry of --device PATH; -1: none
    // Handlers of the buttons and the port list.
    void dropPortList();       // Command11(0) "选择串口"
    void applyChosenPort();    // the port list Combo1
    void dropBaudList();       // Command13 "修改波特率"
    void readDeviceParams();   // Command15 "读出设备参数"
    void readGraphicParams();  // Command29 "读出图形参数"
    void factoryReset();       // Command21 "恢复出厂"
    void restartDevice();      // Command26 "重启"

    void refreshPortMap();
    // The serial devices found: tooltips of their COM entries, entries that map the others.
    void showDiscoveredPorts();
    // An unmapped device's entry: "COMk=path" added to PORTS.TXT, then COMk chosen.
    void mapDiscoveredPort(const DiscoveredPort& port);
    // The entry of the port the link uses (COMk, "关闭" or the --device entry).
    int entryInUse() const;
    // "COM.TXT" = portNumber; a file that cannot be written is shown.
    void storePortChoice(int portNumber);
    void dropDown(QComboBox* list, int left, int top, int width);
    void showPortLabel(const QString& prefix, const QString& rateText);
    void updatePortLabel(const QString& prefix);
    // The port label stays on the line above the frames, inside this strip.
    void placePortLabel();
    void showDeviceParams();
    // Picture1 shows what "读出生产图形" drew (its window opens on the first read).
    void showProductionDrawing(const QImage& drawing, int style);

    WindowServices& window_;
    const Placement at_;
    QPushButton* choosePortButton_;         // Command11(0) "选择串口"
    QPushButton* changeBaudButton_;         // Command13 "修改波特率"
    QPushButton* readParamsButton_;         // Command15 "读出设备参数"
    QPushButton* readGraphicParamsButton_;  // Command29 "读出图形参数"
    QPushButton*
        readProductionGraphicButton_;  // Command20, hidden "读出生产图形", a production tool
    QPushButton* factoryResetButton_;  // Command21 "恢复出厂"
    QPushButton* restartButton_;       // Command26 "重启"
    QPushButton* helpButton_;          // Command4, hidden "帮助"
    QLabel* portLabel_;                // Label25
    QComboBox* portList_;              // Combo1
    QComboBox* baudList_;              // Combo2
    QComboBox* sendModeList_;          // Combo8
    QLabel* aboutLabel_;               // Label26 "关于字幕机", hidden
    QLineEdit* productionLengthBox_;   // Text32, hidden: the bytes the production graphic announced
    ProductionPictureWindow* productionPicture_ = nullptr;  // Picture1's window, once read
    DiscoveryRoots discoveryRoots_;
    PortListAdapters discoveredPorts_;
};

}  // namespace zimu::app
