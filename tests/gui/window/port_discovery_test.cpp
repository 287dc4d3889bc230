// The port list and the machine's serial devices (a scratch /dev and /sys): a mapped
// adapter named in its COM entry's tooltip, an unmapped one offered as an entry that
// maps it to a free COM number in one step, and a PORTS.TXT that cannot be written.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "app/panels/top_row_panel.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

class PortDiscoveryWindowTest : public WindowTest {
  protected:
    void file(const QString& relative, const QByteArray& contents = {}) {
        const QString path = machine_.path() + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(contents);
    }
    void link(const QString& relative, const QString& target) {
        const QString path = machine_.path() + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    }
    // An FTDI adapter (sysfs and by-id) and an Arduino (by-id only); no UART.
    void populate() {
        file("dev/ttyUSB0");
        file("dev/ttyACM0");
        link("dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
        link("dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00", "../../ttyACM0");
        const QString usb = "sys/devices/pci0000:00/usb1/1-1";
        file(usb + "/idVendor", "0403\n");
        file(usb + "/idProduct", "6001\n");
        file(usb + "/manufacturer", "FTDI\n");
        file(usb + "/product", "FT232R USB UART\n");
        QDir().mkpath(machine_.path() + '/' + usb + "/1-1:1.0/ttyUSB0");
        link("sys/class/tty/ttyUSB0/device",
             "../../../devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0");
    }
    std::unique_ptr<Form1> start() {
        auto w = startWithoutPort();
        Child<TopRowPanel>(*w, "topRowPanel")
            ->setDiscoveryRoots({machine_.path() + "/dev", machine_.path() + "/sys"});
        op_.clear();
        return w;
    }
    // "选择串口", then the entry at index of the list that drops down.
    static void choose(Form1& w, int index) {
        QTest::mouseClick(Child<QPushButton>(w, "Command11_0"), Qt::LeftButton);
        QAbstractItemView* view = Child<QComboBox>(w, "Combo1")->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
        const QRect entry = view->visualRect(view->model()->index(index, 0));
        ASSERT_TRUE(entry.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    }
    static QString tooltip(QComboBox* list, int index) {
        return list->itemData(index, Qt::ToolTipRole).toString();
    }
    QTemporaryDir machine_;
};

TEST_F(PortDiscoveryWindowTest, AnUnmappedAdapterIsMappedToAFreeComInOneStep) {
    populate();
    mapPorts({"COM4=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"});
    auto w = start();
    auto* list = Child<QComboBox>(*w, "Combo1");

    choose(*w, 0);  // "关闭" again: the list has been filled
    ASSERT_EQ(list->count(), 20);
    EXPECT_EQ(tooltip(list, 4).toStdString(),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"
              "ttyUSB0（FTDI FT232R USB UART）");
    EXPECT_EQ(list->itemText(19).toStdString(),
              "映射 ttyACM0（Arduino www.arduino.cc 0043 7563331） 为 COM1");
    EXPECT_EQ(tooltip(list, 19).toStdString(),
              "在 PORTS.TXT 中写入 "
              "COM1=/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00");

    op_.clear();
    choose(*w, 19);
    EXPECT_EQ(savefile("PORTS.TXT").value_or("<missing>"),
              "COM4=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\r\n"
              "COM1=/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00");
    // COM1 is chosen and opened: on this machine the by-id path does not exist, so the
    // link reports that port, by its path, and the list falls back to "关闭".
    EXPECT_EQ(op_.messages().join('|').toStdString(),
              std::string{"该串口不存在！（/dev/serial/by-id/"
                          "usb-Arduino__www.arduino.cc__0043_7563331-if00）"});
    // The entry is gone; COM1's tooltip is the adapter's path.
    choose(*w, 0);
    EXPECT_EQ(list->count(), 19);
    EXPECT_TRUE(tooltip(list, 1).startsWith(
        "/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00"));
}

TEST_F(PortDiscoveryWindowTest, APortsFileThatCannotBeWrittenIsReportedAndNothingIsChosen) {
    populate();
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/savefiles/PORTS.TXT"));  // a folder: no file
    auto w = start();
    auto* list = Child<QComboBox>(*w, "Combo1");
    choose(*w, 0);
    ASSERT_EQ(list->count(), 21);  // both adapters are unmapped: COM1 and COM2
    EXPECT_EQ(list->itemText(19).toStdString(), "映射 ttyUSB0（FTDI FT232R USB UART） 为 COM1");

    op_.clear();
    choose(*w, 19);
    EXPECT_EQ(op_.messages().join('|'), "无法保存文件：" + dir_.path() + "/savefiles/PORTS.TXT")
        << op_.messages().join('|').toStdString();
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(savefile("COM.TXT").value_or("<missing>"), "0");
}

}  // namespace
}  // namespace zimu::app::test
