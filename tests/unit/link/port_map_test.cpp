#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "link/port_map.h"
#include "settings/program_folder.h"

namespace zimu {
namespace {

TEST(PortMap, DefaultsFollowTheComNumber) {
    const PortMap map;
    EXPECT_EQ(map.devicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(map.devicePath(18), QStringLiteral("/dev/ttyS17"));
    EXPECT_EQ(map.devicePath(0), QString());
    EXPECT_EQ(map.devicePath(19), QString());
    EXPECT_FALSE(map.isOverridden(3));

    const QStringList entries = PortMap::portListEntries();
    ASSERT_EQ(entries.size(), 19);
    EXPECT_EQ(entries.first(), QStringLiteral("关闭"));
    EXPECT_EQ(entries.at(1), QStringLiteral("COM1"));
    EXPECT_EQ(entries.last(), QStringLiteral("COM18"));
}

TEST(PortMap, LinesOverrideSomePorts) {
    const PortMap map = PortMap::fromLines({
        "COM3=/dev/ttyUSB0",
        "  com4 =  /dev/ttyACM0  ",
        "Com 5=/dev/serial/by-id/usb-FTDI cable",
        "# COM6=/dev/commented",
        "COM7=",
        "COM19=/dev/too-high",
        "COM0=/dev/too-low",
        "garbage",
        "",
    });
    EXPECT_EQ(map.devicePath(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.devicePath(4), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(map.devicePath(5), QStringLiteral("/dev/serial/by-id/usb-FTDI cable"));
    EXPECT_EQ(map.devicePath(6), QStringLiteral("/dev/ttyS5"));
    EXPECT_EQ(map.devicePath(7), QStringLiteral("/dev/ttyS6"));
    EXPECT_TRUE(map.isOverridden(3));
    EXPECT_FALSE(map.isOverridden(6));
    EXPECT_FALSE(map.isOverridden(7));
    EXPECT_EQ(map.devicePath(1), QStringLiteral("/dev/ttyS0"));
}

TEST(PortMap, LoadsPortsFileOfAnyCase) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("savefiles");
    QFile f(tmp.path() + "/savefiles/ports.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // GBK text with CR LF, a Chinese comment and a path with Chinese characters.
    f.write("; " + QByteArray::fromHex("B4AEBFDA") + "\r\nCOM2=/tmp/" +
            QByteArray::fromHex("D7D6C4BB") + "\r\nCOM9=/dev/pts/7");
    f.close();
    const PortMap map = PortMap::load(ProgramFolder(tmp.path()));
    EXPECT_EQ(map.devicePath(2), QStringLiteral("/tmp/字幕"));
    EXPECT_EQ(map.devicePath(9), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(map.devicePath(1), QStringLiteral("/dev/ttyS0"));

    QTemporaryDir empty;
    EXPECT_EQ(PortMap::load(ProgramFolder(empty.path())).devicePath(2),
              QStringLiteral("/dev/ttyS1"));
}

}  // namespace
}  // namespace zimu
