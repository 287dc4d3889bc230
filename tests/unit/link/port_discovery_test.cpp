// Port discovery on a scratch tree of device files, by-id links and sysfs, the
// PORTS.TXT line it writes, and what a user without access to a port is told.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "link/device_access.h"
#include "link/port_discovery.h"
#include "link/port_map.h"
#include "link/serial_link.h"
#include "pty_pair.h"
#include "recording_operator.h"
#include "settings/program_folder.h"

namespace zimu {
namespace {

// A copy of a machine's /dev and /sys in miniature.
class ScratchMachine {
  public:
    ScratchMachine() {
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);  // readable by "nobody"
    }
    QString dev() const { return dir_.path() + "/dev"; }
    QString sys() const { return dir_.path() + "/sys"; }
    DiscoveryRoots roots() const { return {dev(), sys()}; }

    void file(const QString& relative, const QByteArray& contents = {}) {
        const QString path = dir_.path() + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(contents);
    }
    void link(const QString& relative, const QString& target) {
        const QString path = dir_.path() + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    }
    void dir(const QString& relative) { QDir().mkpath(dir_.path() + '/' + relative); }

    // A UART at ttyS0, none at ttyS1, ttyS2 without sysfs (a plain file: no terminal),
    // an FTDI adapter with sysfs and by-id, an Arduino with by-id only, a bare ttyUSB1.
    void populate() {
        for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyUSB0", "ttyUSB1", "ttyACM0", "tty",
                                 "ttyprintk", "console"}) {
            file(QStringLiteral("dev/") + name);
        }
        file("sys/class/tty/ttyS0/type", "4\n");
        file("sys/class/tty/ttyS1/type", "0\n");
        link("dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
        link("dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00", "../../ttyACM0");
        const QString usb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-1";
        file(usb + "/idVendor", "0403\n");
        file(usb + "/idProduct", "6001\n");
        file(usb + "/manufacturer", "FTDI\n");
        file(usb + "/product", "FT232R USB UART\n");
        file(usb + "/serial", "A50285BI\n");
        dir(usb + "/1-1:1.0/ttyUSB0/tty/ttyUSB0");
        link("sys/class/tty/ttyUSB0",
             "../../devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0");
        link(usb + "/1-1:1.0/ttyUSB0/tty/ttyUSB0/device", "../../../ttyUSB0");
    }

  private:
    QTemporaryDir dir_;
};

QStringList Paths(const std::vector<DiscoveredPort>& ports) {
    QStringList paths;
    for (const DiscoveredPort& p : ports) {
        paths << p.devicePath;
    }
    return paths;
}

TEST(PortDiscovery, FindsTheDevicesWithTheirNamesMakersAndComNumbers) {
    ScratchMachine machine;
    machine.populate();
    // COM3 is taken by a line for another path; the FTDI adapter is COM4 by its by-id name.
    const PortMap map = PortMap::fromLines(
        {"COM3=/tmp/zimu-sim.link",
         "com4 = /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"});
    const auto ports = DiscoverSerialPorts(map, machine.roots());

    ASSERT_EQ(Paths(ports),
              (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0"}));
    const DiscoveredPort& uart = ports[0];
    EXPECT_EQ(uart.ports, QList<int>{1});  // COM1 by default
    EXPECT_EQ(uart.portsFileEntries, QList<int>{});
    EXPECT_EQ(uart.description(), "");
    EXPECT_EQ(uart.suggestedLine(), "");

    const DiscoveredPort& ftdi = ports[1];
    EXPECT_EQ(ftdi.stablePath, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(ftdi.maker, "FTDI");
    EXPECT_EQ(ftdi.model, "FT232R USB UART");
    EXPECT_EQ(ftdi.serialNumber, "A50285BI");
    EXPECT_EQ(ftdi.usbId, "0403:6001");
    EXPECT_EQ(ftdi.description(), "FTDI FT232R USB UART");
    EXPECT_EQ(ftdi.ports, QList<int>{4});
    EXPECT_EQ(ftdi.portsFileEntries, QList<int>{4});
    EXPECT_EQ(ftdi.suggestedPort, 0);

    // Unmapped ones get the free numbers in turn: COM1 opens ttyS0, COM3 has a line.
    const DiscoveredPort& bare = ports[2];
    EXPECT_EQ(bare.stablePath, "");
    EXPECT_EQ(bare.description(), "");
    EXPECT_EQ(bare.ports, QList<int>{});
    EXPECT_EQ(bare.suggestedLine(), "COM2=/dev/ttyUSB1");

    const DiscoveredPort& arduino = ports[3];
    EXPECT_EQ(arduino.model, "Arduino www.arduino.cc 0043 7563331");
    EXPECT_EQ(arduino.suggestedLine(),
              "COM5=/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00");
    for (const DiscoveredPort& p : ports) {
        EXPECT_FALSE(p.accessDenied) << p.devicePath.toStdString();
    }
}

TEST(PortDiscovery, ComNumbersFollowThePortMapWhateverNameItUses) {
    ScratchMachine machine;
    machine.populate();
    struct Case {
        QStringList lines;
        QString device;
        QList<int> ports;
    };
    const Case cases[] = {
        // The device path itself, twice, and the default COM1 moved elsewhere.
        {{"COM7=/dev/ttyACM0", "COM9=/dev/ttyACM0"}, "/dev/ttyACM0", {7, 9}},
        {{"COM1=/dev/ttyUSB1"}, "/dev/ttyUSB1", {1}},
        {{"COM1=/dev/ttyUSB1"}, "/dev/ttyS0", {}},
        {{"COM2=/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_7563331-if00"},
         "/dev/ttyACM0",
         {2}},
    };
    for (const Case& c : cases) {
        const auto ports = DiscoverSerialPorts(PortMap::fromLines(c.lines), machine.roots());
        const auto it = std::find_if(ports.begin(), ports.end(), [&](const DiscoveredPort& p) {
            return p.devicePath == c.device;
        });
        ASSERT_NE(it, ports.end()) << c.device.toStdString();
        EXPECT_EQ(it->ports, c.ports) << c.lines.join(" | ").toStdString();
        EXPECT_EQ(it->portsFileEntries, c.ports) << c.lines.join(" | ").toStdString();
    }
}

TEST(PortDiscovery, NoFreeComNumberOffersNoLineAndAnEmptyMachineHasNoPorts) {
    ScratchMachine machine;
    machine.populate();
    QStringList lines;
    for (int k = 1; k <= 18; ++k) {
        lines << QStringLiteral("COM%1=/tmp/elsewhere%1").arg(k);
    }
    for (const DiscoveredPort& p :
         DiscoverSerialPorts(PortMap::fromLines(lines), machine.roots())) {
        EXPECT_EQ(p.suggestedPort, 0) << p.devicePath.toStdString();
        EXPECT_EQ(p.suggestedLine(), "");
    }
    ScratchMachine empty;
    EXPECT_TRUE(DiscoverSerialPorts(PortMap(), empty.roots()).empty());
}

// This machine's own /dev and /sys: the discovery runs through them and what it
// lists exists; a UART that sysfs reports at ttyS0 is listed as COM1.
TEST(PortDiscovery, RunsOnThisMachine) {
    const auto ports = DiscoverSerialPorts(PortMap());
    for (const DiscoveredPort& p : ports) {
        EXPECT_TRUE(QFileInfo::exists(p.devicePath)) << p.devicePath.toStdString();
        if (!p.stablePath.isEmpty()) {
            EXPECT_EQ(QFileInfo(p.stablePath).canonicalFilePath(),
                      QFileInfo(p.devicePath).canonicalFilePath());
        }
    }
    QFile type("/sys/class/tty/ttyS0/type");
    if (QFileInfo::exists("/dev/ttyS0") && type.open(QIODevice::ReadOnly) &&
        type.readAll().trimmed().toInt() != 0) {
        ASSERT_FALSE(ports.empty());
        EXPECT_EQ(ports[0].devicePath, "/dev/ttyS0");
        EXPECT_EQ(ports[0].ports, QList<int>{1});
    }
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(AddPortMapLine, AppendsTheLineAndKeepsTheOthers) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // No file yet: it is made, savefiles too.
    ASSERT_TRUE(AddPortMapLine(folder, 2, "/dev/ttyUSB1").ok());
    EXPECT_EQ(ReadAll(dir.path() + "/savefiles/PORTS.TXT"), "COM2=/dev/ttyUSB1");

    // An operator's file of another letter case, with a GBK comment and LF line ends.
    QFile::remove(dir.path() + "/savefiles/PORTS.TXT");
    {
        QFile f(dir.path() + "/savefiles/ports.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# \xd7\xd6\xc4\xbb\xbb\xfa\nCOM3=/tmp/x\n");  // "# 字幕机"
    }
    ASSERT_TRUE(AddPortMapLine(folder, 5, "/dev/serial/by-id/usb-X-if00").ok());
    EXPECT_EQ(ReadAll(dir.path() + "/savefiles/ports.txt"),
              "# \xd7\xd6\xc4\xbb\xbb\xfa\r\nCOM3=/tmp/x\r\nCOM5=/dev/serial/by-id/usb-X-if00");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/savefiles/PORTS.TXT"));
    const PortMap map = PortMap::load(folder);
    EXPECT_EQ(map.devicePath(3), "/tmp/x");
    EXPECT_EQ(map.devicePath(5), "/dev/serial/by-id/usb-X-if00");
}

TEST(AddPortMapLine, AFileThatCannotBeWrittenOrReadIsReportedAndKept) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // savefiles is a file: nothing can be written below it.
    {
        QFile f(dir.path() + "/savefiles");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const SaveResult blocked = AddPortMapLine(folder, 2, "/dev/ttyUSB1");
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.unsavedFiles, QStringList{dir.path() + "/savefiles/PORTS.TXT"});

    // A PORTS.TXT too big to read is not replaced by one line.
    QTemporaryDir other;
    ASSERT_TRUE(QDir().mkpath(other.path() + "/savefiles"));
    const QByteArray big(2 << 20, '#');
    {
        QFile f(other.path() + "/savefiles/PORTS.TXT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(big);
    }
    const SaveResult refused = AddPortMapLine(ProgramFolder(other.path()), 2, "/dev/ttyUSB1");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(ReadAll(other.path() + "/savefiles/PORTS.TXT"), big);
}

// Runs body as the user "nobody" in a child process and returns its exit status:
// root can open everything, so access is tested from an ordinary user.
int AsNobody(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(100);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(PortAccess, AUserWithoutAccessIsToldTheGroupThatOwnsThePort) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand files to another group and become nobody";
    }
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    const gid_t dialoutGid = dialout->gr_gid;

    ScratchMachine machine;
    machine.populate();
    const QByteArray usb0 = QFile::encodeName(machine.dev() + "/ttyUSB0");
    const QByteArray usb1 = QFile::encodeName(machine.dev() + "/ttyUSB1");
    ASSERT_EQ(::chown(usb0.constData(), 0, dialoutGid), 0);
    ASSERT_EQ(::chmod(usb0.constData(), 0660), 0);
    ASSERT_EQ(::chmod(usb1.constData(), 0600), 0);  // root's group may not use it either
    const DiscoveryRoots roots = machine.roots();
    const int discovered = AsNobody([&roots] {
        const auto ports = DiscoverSerialPorts(PortMap(), roots);
        int faults = 0;
        for (const DiscoveredPort& p : ports) {
            if (p.devicePath == "/dev/ttyUSB0") {
                faults += (p.accessDenied && p.accessGroup == "dialout") ? 0 : 1;
            } else if (p.devicePath == "/dev/ttyUSB1") {
                faults += (p.accessDenied && p.accessGroup.isEmpty()) ? 0 : 2;
            }
        }
        return ports.size() == 4 ? faults : 10 + faults;
    });
    EXPECT_EQ(discovered, 0);

    // The link's own open error on a real terminal names the group too.
    test::PtyPair pty;
    const QByteArray slave = QFile::encodeName(pty.slavePath());
    ASSERT_EQ(::chown(slave.constData(), 0, dialoutGid), 0);
    ASSERT_EQ(::chmod(slave.constData(), 0660), 0);
    const int told = AsNobody([&pty] {
        test::RecordingOperator op;
        SerialLink link(MakePosixSerialPort(), op);
        link.setPortMap(PortMap::fromLines({"COM5=" + pty.slavePath()}));
        link.setPortNumber(5);
        if (link.OpenPort() != SerialError::PermissionDenied) {
            return 1;
        }
        const QString expected = "无权打开串口" + pty.slavePath() +
                                 "：当前用户没有读写该设备的权限，请将用户加入 dialout "
                                 "组后重新登录（sudo usermod -aG dialout $USER）。";
        return op.messages() == QStringList{expected} ? 0 : 2;
    });
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace zimu
