#include "devices/scan.h"

#include "devices/address_book.h"
#include "link/serial_link.h"
#include "operator/operator.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

QString listEntry(int address) {
    return QStringLiteral("[") + QString::number(address) + QStringLiteral("]、");
}

}  // namespace

QByteArray scanFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kScanAddress).bytes({0x01, 0x02}).whole();
}

QString scanReport(const ScanTally& tally) {
    const QString crlf = QStringLiteral("\r\n");
    QString report;
    report += QStringLiteral("您共选择了") + QString::number(tally.selected) +
              QStringLiteral("个设备") + crlf;
    report += QStringLiteral("已连接设备：") + QString::number(tally.connected) +
              QStringLiteral("个") + crlf;
    report += QStringLiteral("未连接设备：") + QString::number(tally.unconnected) +
              QStringLiteral("个") + crlf + crlf;
    report += QStringLiteral("已连接设备地址码包括：") + tally.connectedList + crlf + crlf;
    report += QStringLiteral("未连接设备地址码包括：") + tally.unconnectedList + crlf + crlf;
    report += QStringLiteral("如果错误请检查：") + crlf;
    const QString hints[] = {
        QStringLiteral("① RS485(RS232)通信连线是否连接好？"),
        QStringLiteral("② 通信端口及波特率是否设置正确？"),
        QStringLiteral("③ 各无线数传模块是否连接好？"),
        QStringLiteral("④ 各无线数传模块参数是否设置正确？"),
        QStringLiteral("⑤ 以太网转RS485(RS232)模块是否连接好？"),
        QStringLiteral("⑥ 以太网转RS485(RS232)模块参数是否设置正确？"),
        QStringLiteral("⑦ 或者重新扫描试试"),
        QStringLiteral("⑧ 其它没料到的问题 …，自己无法解决可联系供应商"),
    };
    for (const QString& hint : hints) {
        report += hint + crlf;
    }
    return report;
}

ScanResult ScanDevices(SerialLink& link, Operator& op, TargetSet& targets,
                       const AddressBook& book) {
    const TargetChoice before = targets.choice;
    const auto restoreChoice = [&] {
        // Only a broadcast or one-address choice is selected again; a queue stays.
        if (before != TargetChoice::Queue) {
            selectTargetChoice(targets, book.folder(), before);
        }
    };

    if (before != TargetChoice::Queue) {
        selectTargetChoice(targets, book.folder(), TargetChoice::Queue);
    }
    ScanResult result;
    const auto target =
        ResolveTargets(TargetChoice::Queue, targets.addressText, book.QueuedAddressText(), op);
    if (!target) {
        restoreChoice();
        return result;
    }
    if (link.OpenPort() != SerialError::None) {
        restoreChoice();
        return result;
    }

    result.ran = true;
    ScanTally& tally = result.tally;
    tally.selected = target->count;
    bool lineUp = true;
    for (const char byte : target->list) {
        const auto address = static_cast<std::uint8_t>(byte);
        // After a failure of the line the remaining devices cannot answer.
        if (lineUp && link.SendBytes(scanFrame(address)) != SerialError::None) {
            lineUp = false;
        }
        const bool answered = lineUp &&
                              link.WaitReply(1, kScanReplyTimeoutMs) != QStringLiteral("Err") &&
                              static_cast<std::uint8_t>(link.ReplyBytes().at(0)) == address;
        if (answered) {
            tally.connectedList += listEntry(address);
            ++tally.connected;
        } else {
            tally.unconnectedList += listEntry(address);
            ++tally.unconnected;
        }
        if (lineUp) {
            pauseMs(kScanPauseMs);
        }
    }
    restoreChoice();

    result.report = scanReport(tally);
    op.showReport(result.report);
    link.ClosePort();
    return result;
}

}  // namespace zimu
