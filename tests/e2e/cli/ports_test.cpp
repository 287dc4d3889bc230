// `zimu-cli ports` on a scratch machine (--dev, --sys): the serial devices below the
// port list, with their COM numbers, makers, by-id names, the PORTS.TXT line of an
// unmapped one, and the devices the user may not open.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_on_sim.h"
#include "cli_process.h"

namespace zimu::test {
namespace {

class CliPorts : public ::testing::Test, public CliOnSim {
  protected:
    // Parent folders are made first because QFile::open does not create them, and empty contents
    // are enough to stand for a device node. The ASSERT_TRUE ends only this helper, not the test
    // that called it, so a failed write shows up later as wrong output.
    void file(const QString& relative, const QByteArray& contents = {}) {
        const QString path = machine_.path() + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(contents);
    }
    // The target is kept as given, so a relative one resolves from the link's own folder:
    // dev/serial/by-id/x with ../../ttyUSB0 lands on dev/ttyUSB0.
    void link(const QString& relative, const QString& target) {
        const QString path = machine_.path() + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    }
    QStringList portsArgs() const {
        return withDataDir(
            {"ports", "--dev", machine_.path() + "/dev", "--sys", machine_.path() + "/sys"});
    }
    // QTemporaryDir removes the whole scratch machine when the fixture is destroyed, so no test
    // sees another's devices.
    QTemporaryDir machine_;
};

TEST_F(CliPorts, ListsTheDevicesBelowThePortList) {
    file("dev/ttyS0");
    // ttyS0 gets a sys type entry; the empty-machine message below counts /dev/ttyS* only with a
    // UART.
    file("sys/class/tty/ttyS0/type", "4\n");
    file("dev/ttyUSB0");
    file("dev/ttyACM0");
    link("dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
    link("dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00", "../../ttyACM0");
    // Vendor, product and maker strings live on the USB device folder. ttyUSB0's device link
    // points into its interface subfolder 1-1:1.0, and the expected line still shows FTDI FT232R
    // USB UART [0403:6001] from these files.
    const QString usb = "sys/devices/pci0000:00/usb1/1-1";
    file(usb + "/idVendor", "0403\n");
    file(usb + "/idProduct", "6001\n");
    file(usb + "/manufacturer", "FTDI\n");
    file(usb + "/product", "FT232R USB UART\n");
    QDir().mkpath(machine_.path() + '/' + usb + "/1-1:1.0/ttyUSB0");
    link("sys/class/tty/ttyUSB0/device", "../../../devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0");
    // COM4 is mapped through the by-id link, not /dev/ttyUSB0, yet ttyUSB0 is shown as COM4, so
    // the link is followed to its device.
    put("savefiles/PORTS.TXT",
        "COM4=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");

    const CliResult result = RunCli(portsArgs());
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // 18 lines of the port list come first, then the 7 lines of the device section checked below.
    ASSERT_EQ(lines.size(), 18 + 7) << result.out.toStdString();
    // simplified() collapses the column padding, so only the words and their order are checked.
    EXPECT_EQ(lines[3].simplified(),
              "COM4 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 (PORTS.TXT)");
    // ttyACM0 has no sys entry, so its maker text is taken from its by-id name with the
    // underscores turned into single spaces. ttyS0 holds COM1 and PORTS.TXT holds COM4, and the
    // line it suggests uses COM2.
    EXPECT_EQ(lines.mid(18).join('\n'),
              "serial devices of this machine:\n"
              "  /dev/ttyS0    COM1\n"
              "  /dev/ttyUSB0  COM4 (PORTS.TXT)  FTDI FT232R USB UART [0403:6001]\n"
              "      /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"
              "  /dev/ttyACM0  not mapped  Arduino www.arduino.cc 0043 7563331\n"
              "      /dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00\n"
              "      map it with this line in savefiles/PORTS.TXT: "
              "COM2=/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00");
}

// A NUL byte would cut the name where a system call reads it; the line is refused and
// said so, and neither it nor a device's own strings reach the terminal raw.
TEST_F(CliPorts, ALineWithAControlByteIsRefusedAndNothingIsPrintedRaw) {
    file("dev/ttyUSB0");
    const QString usb = "sys/devices/pci0000:00/usb1/1-1";
    file(usb + "/idVendor", "0403\n");
    file(usb + "/idProduct", "6001\n");
    // The maker string carries an ESC control byte that the output must not pass through raw.
    file(usb + "/manufacturer", "FT\x1b[2JDI\n");
    file(usb + "/product", "UART\n");
    QDir().mkpath(machine_.path() + '/' + usb + "/1-1:1.0/ttyUSB0");
    link("sys/class/tty/ttyUSB0/device", "../../../devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0");
    // The explicit length keeps the embedded NUL, which the char* constructor would stop at: 20 +
    // 1 + 18 characters, plus CRLF (2) and the 17-character COM3 line, make 58.
    put("savefiles/PORTS.TXT",
        QByteArray("COM2=tcp://127.0.0.1\0.evil.example:4001\r\nCOM3=/dev/ttyUSB0", 58));

    const CliResult result = RunCli(portsArgs());
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Both streams are scanned, and any character below 0x20 other than a newline fails, tab and
    // CR included.
    for (const QChar c : result.out + result.err) {
        EXPECT_TRUE(c == u'\n' || c.unicode() >= 0x20)
            << "raw control character " << static_cast<int>(c.unicode());
    }
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // At least 20 lines are needed because lines[19] is read below.
    ASSERT_GE(lines.size(), 20) << result.out.toStdString();
    // The refused line keeps its COM2 slot, marked "-", and the reason quotes the NUL as the four
    // characters \x00.
    EXPECT_EQ(lines[1].simplified(),
              QStringLiteral("COM2 - (PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x00)"));
    EXPECT_EQ(lines[2].simplified(), QStringLiteral("COM3 /dev/ttyUSB0 (PORTS.TXT)"));
    // Index 19 is the first device after the 18 port-list lines and the section header; the ESC
    // appears as the text \x1b.
    EXPECT_EQ(lines[19].simplified(),
              QStringLiteral("/dev/ttyUSB0 COM3 (PORTS.TXT) FT\\x1b[2JDI UART [0403:6001]"));

    // Choosing the refused port opens nothing and names the line.
    const CliResult opened = RunCli(withDataDir({"--port", "COM2", "restart"}));
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_TRUE(opened.err.contains(
        QStringLiteral("该串口不存在！（PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x00）")))
        << opened.err.toStdString();
    // Neither the address nor any other part of the refused path is echoed in the error.
    EXPECT_FALSE(opened.err.contains(QStringLiteral("127.0.0.1")));
}

TEST_F(CliPorts, AnEmptyMachineSaysSo) {
    QDir().mkpath(machine_.path() + "/dev");
    const CliResult result = RunCli(portsArgs());
    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // 18 port-list lines plus the one message.
    ASSERT_EQ(lines.size(), 19) << result.out.toStdString();
    EXPECT_EQ(lines[18],
              "no serial devices found (/dev/ttyS* with a UART, /dev/ttyUSB*, /dev/ttyACM*)");
}

}  // namespace
}  // namespace zimu::test
