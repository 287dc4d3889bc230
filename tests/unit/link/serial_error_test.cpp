/*
 * Checks the text SerialErrorMessage builds from a numeric error code, a port name and a device
 * path, and the baud table's mapping between rates, table indexes and line-settings strings. Exact
 * texts are pinned for chosen codes, and codes with no entry, including negatives and gaps inside
 * the table, are expected back as their own decimal number. Network errors are checked against the
 * address passed in the device-path slot.
 */
#include <gtest/gtest.h>

#include "link/baud_table.h"
#include "link/serial_error.h"

namespace zimu {
namespace {

// The port name goes into the in-use text (8005) and the device path into the not-a-serial-device
// text (8103), so both arguments are exercised by one call per case.
TEST(SerialErrorMessage, TableSpotChecks) {
    struct Case {
        int code;
        QString expected;
    };
    const Case cases[] = {
        {0, ""},
        {1, "发送字符"},
        {7, "EOF"},
        {1006, "端口溢出"},
        {1008, "接收缓冲区溢出"},
        {8000, "Operation not valid while the port is opened"},
        {8002, "该串口不存在！"},
        {8005, "串口COM5已被其它程序占用"},
        {8007, "The Device 's baud rate is unsupported"},
        {8010, "The hardware is not available (locked by another device)"},
        {8012, "串口还没打开，先选好波特率！"},
        {8018, "串口尚未打开!"},
        {8020, "Error reading comm device"},
        {8103, "/dev/ttyS4 不是串口设备"},
        {8104, "串口关闭，先选择串口"},
        {8017, "8017"},  // a gap in the table
        {42, "42"},
        {-3, "-3"},
    };
    for (const Case& c : cases) {
        // The code is streamed after the check so that a failing row says which case broke.
        EXPECT_EQ(SerialErrorMessage(c.code, "COM5", "/dev/ttyS4"), c.expected) << c.code;
    }
}

TEST(SerialErrorMessage, PermissionDeniedNamesTheDeviceAndTheCause) {
    const QString text =
        SerialErrorMessage(static_cast<int>(SerialError::PermissionDenied), "COM1", "/dev/ttyUSB0");
    // Checked only by containment, so the wording may change as long as it keeps the device path,
    // the permission word and the group name.
    EXPECT_TRUE(text.contains("/dev/ttyUSB0")) << text.toStdString();
    EXPECT_TRUE(text.contains("权限")) << text.toStdString();
    EXPECT_TRUE(text.contains("dialout")) << text.toStdString();
}

// Network failures name the address and say what happened, without a time that did
// not pass: a missing route fails at once, so its text has no "3 秒".
TEST(SerialErrorMessage, NetworkFailuresSayWhatHappened) {
    struct Case {
        SerialError code;
        const char* address;
        const char* expected;
    };
    // The port name "COM3" appears in none of the expected texts. For the link-local address, the
    // expected text names the interface found after the percent sign.
    const Case cases[] = {
        {SerialError::NetworkUnreachable, "tcp://192.0.2.10:4001",
         "网络串口tcp://192.0.2.10:4001连接失败：网络不可达（本机没有通往该地址的路由）。"},
        {SerialError::NetworkUnreachable, "tcp://[fe80::1%lo]:4001",
         "网络串口tcp://[fe80::1%lo]:4001连接失败：网络不可达（本机没有通往该地址的路由；"
         "链路本地地址只能经它所在的网卡连通，请检查网卡名“lo”）。"},
        {SerialError::SubnegotiationTooLong, "rfc2217://127.0.0.1:2217",
         "网络串口rfc2217://127.0.0.1:2217的服务器发来超过 64 字节的 Telnet 子协商（不是 RFC "
         "2217 服务？），连接已断开。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            SerialErrorMessage(static_cast<int>(c.code), "COM3", QString::fromUtf8(c.address)),
            QString::fromUtf8(c.expected))
            << c.address;
    }
}

// Indexes run from 0 for 1200 to 7 for 115200. A rate outside the table, such as 300, has no
// index.
TEST(BaudTable, IndexAndLineSettings) {
    const int rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(BaudIndexOf(rates[i]), i);
    }
    EXPECT_EQ(BaudIndexOf(300), std::nullopt);
    EXPECT_EQ(LineSettingsFor(115200), QStringLiteral("115200,N,8,1"));
    // Only the no-parity, 8-data-bit, 1-stop-bit form with a listed rate is accepted, and the
    // parity letter may be either case. An unlisted rate, another parity or a bare rate gives
    // nothing.
    EXPECT_EQ(BaudRateOfLineSettings("9600,N,8,1"), 9600);
    EXPECT_EQ(BaudRateOfLineSettings("9600,n,8,1"), 9600);
    EXPECT_EQ(BaudRateOfLineSettings("9601,N,8,1"), std::nullopt);
    EXPECT_EQ(BaudRateOfLineSettings("9600,E,8,1"), std::nullopt);
    EXPECT_EQ(BaudRateOfLineSettings("9600"), std::nullopt);
}

}  // namespace
}  // namespace zimu
