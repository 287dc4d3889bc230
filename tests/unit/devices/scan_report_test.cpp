/*
 * Checks the scan's two outputs: the six-byte frame ScanFrame builds for one address, and the
 * exact report text ScanReport makes from a ScanTally.
 */
#include <QString>

#include <gtest/gtest.h>

#include "devices/scan.h"
#include "protocol/target_frames.h"

namespace zimu {
namespace {

TEST(ScanFrame, SixBytesWithTheTestedAddress) {
    // Only the third byte differs between the two cases, and it carries the address: 02 for 2 and
    // FE for 254.
    EXPECT_EQ(ScanFrame(2), QByteArray::fromHex("5A5B02160102"));
    EXPECT_EQ(ScanFrame(254), QByteArray::fromHex("5A5BFE160102"));
}

TEST(ScanReport, ExactText) {
    ScanTally tally;
    tally.selected = 3;
    tally.connected = 1;
    tally.unconnected = 2;
    tally.connectedList = QStringLiteral("[2]、");
    tally.unconnectedList = QStringLiteral("[1]、[3]、");
    // Counts and both lists are copied as given, the lists already ending in "、"; every line ends
    // with CR LF and blocks are set apart by an empty line.
    EXPECT_EQ(ScanReport(tally),
              QStringLiteral("您共选择了3个设备\r\n"
                             "已连接设备：1个\r\n"
                             "未连接设备：2个\r\n\r\n"
                             "已连接设备地址码包括：[2]、\r\n\r\n"
                             "未连接设备地址码包括：[1]、[3]、\r\n\r\n"
                             "如果错误请检查：\r\n"
                             "① RS485(RS232)通信连线是否连接好？\r\n"
                             "② 通信端口及波特率是否设置正确？\r\n"
                             "③ 各无线数传模块是否连接好？\r\n"
                             "④ 各无线数传模块参数是否设置正确？\r\n"
                             "⑤ 以太网转RS485(RS232)模块是否连接好？\r\n"
                             "⑥ 以太网转RS485(RS232)模块参数是否设置正确？\r\n"
                             "⑦ 或者重新扫描试试\r\n"
                             "⑧ 其它没料到的问题 …，自己无法解决可联系供应商\r\n"));
}

}  // namespace
}  // namespace zimu
