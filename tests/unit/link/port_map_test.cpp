/*
 * Covers PortMap, which gives each COM number from 1 to 18 a device path. By default that path is
 * /dev/ttyS followed by the number less one, and lines of the form COMn=path override it, read
 * either from a string list or from savefiles/PORTS.TXT in a ProgramFolder. A line whose path
 * holds a control character still claims its port, but leaves it with no path and a refusal that
 * names the file line. EscapeControlCharacters gives the \xNN form used in that refusal. The file
 * is found whatever its letter case and is read as GBK with CR LF or LF line ends.
 */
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

    // There is one more entry than there are ports, with the first standing for no port, so a list
    // index equals its COM number.
    const QStringList entries = PortMap::portListEntries();
    ASSERT_EQ(entries.size(), 19);
    EXPECT_EQ(entries.first(), QStringLiteral("关闭"));
    EXPECT_EQ(entries.at(1), QStringLiteral("COM1"));
    EXPECT_EQ(entries.last(), QStringLiteral("COM18"));
}

TEST(PortMap, LinesOverrideSomePorts) {
    // Letter case, blanks around the name and path, and a blank inside "Com 5" are tolerated, and
    // blanks inside the path are kept. An empty path, the # line, and numbers outside 1 to 18
    // change nothing.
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
    // "COM7=" overrides nothing, so COM7 keeps its default of ttyS6.
    EXPECT_EQ(map.devicePath(7), QStringLiteral("/dev/ttyS6"));
    EXPECT_TRUE(map.isOverridden(3));
    EXPECT_FALSE(map.isOverridden(6));
    EXPECT_FALSE(map.isOverridden(7));
    EXPECT_EQ(map.devicePath(1), QStringLiteral("/dev/ttyS0"));
}

// A system call ends a path at its first NUL byte, so "tcp://good\0evil" would open
// "tcp://good"; a control character is never part of a name the operator meant.
TEST(PortMap, LinesWithAControlCharacterInThePathAreRefused) {
    struct Case {
        QString line;
        QString refusal;
    };
    const Case cases[] = {
        {QStringLiteral("COM3=tcp://device.example") + QChar(0) + QStringLiteral("evil:4001"),
         QStringLiteral("PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x00")},
        {QStringLiteral("COM3=/dev/tty\tUSB0"),
         QStringLiteral("PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x09")},
        {QStringLiteral("COM3=/dev/\x1b[2JttyUSB0"),
         QStringLiteral("PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x1b")},
        {QStringLiteral("COM3=/dev/tty") + QChar(0x7F),
         QStringLiteral("PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x7f")},
        {QStringLiteral("COM3=/dev/tty") + QChar(0x85) + QStringLiteral("USB0"),
         QStringLiteral("PORTS.TXT 第1行有误，未使用：路径中有控制字符 \\x85")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EscapeControlCharacters(c.line).toStdString());
        const PortMap map = PortMap::fromLines({c.line});
        EXPECT_EQ(map.devicePath(3), QString());  // opens nothing, neither /dev/ttyS2
        // A refused line still counts as an override, and that is what keeps the default path from
        // being used.
        EXPECT_TRUE(map.isOverridden(3));
        EXPECT_EQ(map.refusal(3), c.refusal);
        EXPECT_EQ(map.refusal(4), QString());
        // A refusal affects only its own port.
        EXPECT_EQ(map.devicePath(4), QStringLiteral("/dev/ttyS3"));
    }
    // The line number is the file's; a later good line for the same port takes over.
    const PortMap later =
        PortMap::fromLines({"; ports", QStringLiteral("COM2=/dev/a") + QChar(0) + "b",
                            "COM5=/dev/x\ty", "COM5=/dev/ok"});
    EXPECT_EQ(later.refusal(2),
              QStringLiteral("PORTS.TXT 第2行有误，未使用：路径中有控制字符 \\x00"));
    // The later COM5 line clears the refusal left by the tab line before it.
    EXPECT_EQ(later.refusal(5), QString());
    EXPECT_EQ(later.devicePath(5), QStringLiteral("/dev/ok"));
    // Blanks and tabs around the parts are no part of the path.
    EXPECT_EQ(PortMap::fromLines({"\tCOM6 =\t/dev/ttyUSB1\t"}).devicePath(6),
              QStringLiteral("/dev/ttyUSB1"));
}

TEST(PortMap, EscapingShowsEveryControlCharacterAndKeepsTheRest) {
    // CR, LF, ESC and the C1 control 0x9F become lowercase \xNN. CJK text and a literal backslash
    // sequence already in the text pass through unchanged.
    EXPECT_EQ(EscapeControlCharacters(QStringLiteral("a") + QChar(0) + QStringLiteral("b\r\n") +
                                      QChar(0x1B) + QStringLiteral("字") + QChar(0x9F) +
                                      QStringLiteral("\\x41")),
              QStringLiteral("a\\x00b\\x0d\\x0a\\x1b字\\x9f\\x41"));
    EXPECT_EQ(EscapeControlCharacters(QStringLiteral("/dev/ttyUSB0 ~")),
              QStringLiteral("/dev/ttyUSB0 ~"));
}

TEST(PortMap, ANulByteInTheFileRefusesItsLine) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("savefiles");
    QFile f(tmp.path() + "/savefiles/PORTS.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed because the bytes hold a NUL: 19 for the first line, 20 up to the NUL,
    // 1 for the NUL and 12 after it make 52. The C-string constructor would stop at the NUL.
    f.write(QByteArray("COM1=/dev/ttyUSB0\r\nCOM3=tcp://127.0.0.1\0.evil:4001\r\n", 52));
    f.close();
    const PortMap map = PortMap::load(ProgramFolder(tmp.path()));
    // The good line before the bad one still loads.
    EXPECT_EQ(map.devicePath(1), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.devicePath(3), QString());
    EXPECT_EQ(map.refusal(3),
              QStringLiteral("PORTS.TXT 第2行有误，未使用：路径中有控制字符 \\x00"));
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
    // The GBK bytes are decoded into the path.
    EXPECT_EQ(map.devicePath(2), QStringLiteral("/tmp/字幕"));
    EXPECT_EQ(map.devicePath(9), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(map.devicePath(1), QStringLiteral("/dev/ttyS0"));

    QTemporaryDir empty;
    // A folder with no ports file gives the defaults.
    EXPECT_EQ(PortMap::load(ProgramFolder(empty.path())).devicePath(2),
              QStringLiteral("/dev/ttyS1"));
}

}  // namespace
}  // namespace zimu
