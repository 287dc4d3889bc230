/*
 * Scans the devices of the queue. The queue goes through the shared target resolution; ScanFrame
 * is then sent to each address within one transaction, and each address is sorted by whether its
 * reply passes AnswersScan. ScanTally collects the counts and lists, and ScanReport turns them
 * into the text shown to the operator. ScanDevices keeps the order: resolve, open, ask, tally,
 * report, close.
 */
#include "devices/scan.h"

#include "link/transaction.h"
#include "operations/address_poll.h"
#include "operator/operator.h"
#include "protocol/target_frames.h"
#include "protocol/targets.h"

namespace zimu {

namespace {

// The address 12 gives "[12]、". Entries are joined end to end, so a list keeps a trailing "、".
QString ListEntry(int address) {
    return QStringLiteral("[") + QString::number(address) + QStringLiteral("]、");
}

}  // namespace

QString ScanReport(const ScanTally& tally) {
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

ScanResult ScanDevices(SerialLink& link, Operator& op, const QByteArray& queue,
                       LastResolvedAddress* lastResolved) {
    ScanResult result;
    TargetSet targets = TargetSetFor(TargetChoice::Queue);
    targets.queue = queue;
    targets.lastResolved = lastResolved;
    const TargetResolution resolution = ComputeTargetResolution(targets);
    // A refusal is shown with the error icon before the port is opened, so nothing is sent.
    if (!resolution.target) {
        op.message(resolution.refusal, resolution.refusalTitle, Operator::Icon::Error);
        result.status = OperationResult::refused(resolution.refusal);
        return result;
    }
    Transaction transaction(link);
    // The transaction opens only after the resolution succeeds. On failure the status carries its
    // error, and no message is shown here.
    if (!transaction.ok()) {
        result.status = OperationResult::portFailed(transaction.error());
        return result;
    }

    ScanTally& tally = result.tally;
    tally.selected = resolution.target->count;
    const QByteArray& addresses = resolution.target->list;
    // The answers come one per address, in the same order, and are matched by index below. A
    // missing reply, or one that fails AnswersScan, counts as unconnected.
    const auto answers =
        AskEachAddress(transaction, addresses, ScanFrame, {kScanReplyTimeoutMs, kScanPauseMs},
                       [&op](int done, int total) { op.showProgress(done, total); });
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        // The cast to uint8_t makes bytes above 127 read as 128-255 rather than as negative
        // values.
        const auto address = static_cast<std::uint8_t>(addresses.at(i));
        const auto& answer = answers[static_cast<std::size_t>(i)];
        if (answer && AnswersScan(*answer, address)) {
            tally.connectedList += ListEntry(address);
            tally.answered << address;
            ++tally.connected;
        } else {
            tally.unconnectedList += ListEntry(address);
            ++tally.unconnected;
        }
    }

    // The report is shown before the transaction is closed.
    result.report = ScanReport(tally);
    op.showReport(result.report);
    transaction.close();
    // Any unconnected device gives noAnswer, even when the others answered.
    result.status = tally.unconnected == 0 ? OperationResult::ok() : OperationResult::noAnswer();
    return result;
}

}  // namespace zimu
