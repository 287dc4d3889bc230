#include "operations/device_setup.h"

#include <QDir>

#include <chrono>
#include <variant>

#include "link/baud_table.h"
#include "link/network_address.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/frames.h"
#include "protocol/setup_frames.h"
#include "protocol/switch_frames.h"
#include "settings/program_folder.h"
#include "settings/save_result.h"
#include "settings/stored_choices.h"

namespace zimu {

namespace {

const QString kOperationDone = QStringLiteral("操作完成");
const QString kNoPortChosen = QStringLiteral("还没选择串口！");
const QString kCommunicationError = QStringLiteral("通信错误！");
const QString kNoDeviceAnswered =
    QStringLiteral("通信错误，请检查通信端口及连接线等是否正确，或设备有故障");
const QString kWriteAddressTitle = QStringLiteral("向设备写入地址码");
const QString kWriteAddressQuestion =
    QStringLiteral("向设备写入地址码时不能有多台设备连接\r\n\r\n确认只有单台设备连接吗？");
const QString kNothingChosen = QStringLiteral("还没有选择项，至少得选择一项！");
const QString kFactoryOptionsWarning = QStringLiteral(
    "警告：在这里修改波特率是针对字幕机的，如果通信使用无线数传模块或者  \r\n\r\n"
    "以太网串口服务器，就不能在这里选择修改字幕机波特率。否则可能导致通  \r\n\r\n"
    "信失效，并无法再使用这个功能修复。如果不慎出错，只能对字幕机\r\n\r\n"
    "逐一修改了！\r\n\r\n"
    "           确定吗？");
const QString kChanging = QStringLiteral("正在修改…");
const QString kDeleting = QStringLiteral("正在删除…");

bool IsBaudIndex(int index) {
    return index >= 0 && index < static_cast<int>(kBaudTable.size());
}

[[nodiscard]] bool SaveBaudIndex(const ProgramFolder& folder, int baudIndex) {
    // A folder that cannot be made fails the write below, which is what is reported.
    static_cast<void>(folder.ensureSavefiles());
    return StoredChoices(folder).storeBaudIndex(baudIndex);
}

// The devices took the new rate but "BTL.TXT" still holds the old one: the next
// start would talk at the wrong rate unless the operator knows.
OperationResult ReportBaudNotSaved(Operator& op, const ProgramFolder& folder, int baudIndex) {
    const QString text = QStringLiteral("无法保存文件：") +
                         QDir::toNativeSeparators(StoredChoices(folder).baudFile()) +
                         QStringLiteral("\r\n\r\n设备已改用新的波特率 ") +
                         QString::number(kBaudTable[baudIndex]);
    op.message(text, QStringLiteral("错误"), Operator::Icon::Error);
    OperationResult result = OperationResult::portFailed(SerialError::WriteFailed);
    result.message = text;
    return result;
}

// The "恢复出厂" and "重启" buttons: one short frame, then the acknowledgement.
OperationResult SendAndExpectAck(SerialLink& link, Operator& op, const QByteArray& frame) {
    // A port that did not open has been reported; writing to it would only fail again.
    Transaction transaction(link);
    if (transaction.write(frame) != SerialError::None) {  // shown by the link
        return OperationResult::portFailed(transaction.error());
    }
    const std::optional<QByteArray> reply = transaction.await(1, kAckTimeoutMs);
    if (reply && IsAck(*reply)) {
        return OperationResult::ok();
    }
    op.message(kCommunicationError, QString(), Operator::Icon::None);
    return reply ? OperationResult::wrongAnswer(kCommunicationError)
                 : OperationResult::noAnswer(kCommunicationError);
}

// An answer that comes after its question timed out belongs to no later question.
// Before the next one, what arrives is dropped until the line has been quiet this
// long (at most kLateAnswerDrainMs, for a line that babbles).
constexpr int kLateAnswerQuietMs = 250;
constexpr int kLateAnswerDrainMs = 1000;
constexpr int kLateAnswerPollMs = 10;

void DropLateAnswers(SerialLink& link) {
    using std::chrono::milliseconds;
    Clock& clock = link.clock();
    link.clearInput();
    const auto start = clock.now();
    auto quietSince = start;
    while (clock.now() - quietSince < milliseconds(kLateAnswerQuietMs) &&
           clock.now() - start < milliseconds(kLateAnswerDrainMs)) {
        clock.sleepMs(kLateAnswerPollMs);
        if (link.InBufferCount() > 0) {
            link.clearInput();
            quietSince = clock.now();
        }
    }
}

// One step of the search: the query at the current rate, its one-byte answer.
// Nothing on a missing answer; a serial failure ends the whole search. What came
// before the query is no answer to it: it is dropped, after a question that went
// unanswered until the line is quiet.
struct QueryResult {
    std::optional<QByteArray> reply;
    SerialError error = SerialError::None;
};
QueryResult QueryOneByte(SerialLink& link, Operator& op, const QByteArray& frame,
                         bool& lateAnswerPossible) {
    if (!link.isOpen()) {
        if (const SerialError error = link.TryOpenPort(); error != SerialError::None) {
            return {std::nullopt, error};
        }
    }
    if (lateAnswerPossible) {
        DropLateAnswers(link);
    } else {
        link.clearInput();
    }
    if (const SerialError error = link.SendBytes(frame); error != SerialError::None) {
        return {std::nullopt, error};
    }
    QueryResult result{link.WaitReply(1, kAckTimeoutMs)};
    lateAnswerPossible = !result.reply;
    op.processEvents();
    return result;
}

// A raw tcp:// port: the network serial server sets the line's rate itself.
bool IsServerFixedRate(const QString& portText) {
    if (!IsNetworkAddress(portText)) {
        return false;
    }
    const auto parsed = ParseNetworkAddress(portText);
    const auto* address = std::get_if<NetworkAddress>(&parsed);
    return address != nullptr && address->kind == NetworkAddress::Kind::RawTcp;
}

QString ServerFixedRateNote(const QString& portText) {
    return QStringLiteral("网络串口") + portText +
           QStringLiteral("的波特率由服务器设定，无法从设备的应答测出，未保存波特率。");
}

QString ServerFixedRateHint(const QString& portText) {
    return QStringLiteral("网络串口") + portText +
           QStringLiteral("的波特率由服务器设定，请确认它与设备的波特率一致。");
}

// The search moves to the next rate without the pauses of ClosePort / OpenPort:
// an open port takes the new rate where it is, a closed one is opened at it.
SerialError SwitchRate(SerialLink& link, int baudRate) {
    if (link.isOpen() && link.setBaudRate(baudRate)) {
        return SerialError::None;
    }
    if (link.isOpen()) {
        link.ClosePort();
    }
    link.setBaudRate(baudRate);
    return link.TryOpenPort();
}

}  // namespace

OperationResult ChangeBaudRate(SerialLink& link, Operator& op, const ProgramFolder& folder,
                               int baudIndex) {
    if (!IsBaudIndex(baudIndex)) {
        return OperationResult::refused(QString());
    }
    bool saved = false;
    {
        Transaction transaction(link, Transaction::Open::NoPause);
        if (transaction.send(SetBaudRateFrame(baudIndex)) != SerialError::None ||
            transaction.checkLine() != SerialError::None) {
            // Shown by the link; the devices may not have heard it, so nothing is stored.
            return OperationResult::portFailed(transaction.error());
        }
        saved = SaveBaudIndex(folder, baudIndex);
        if (saved) {
            op.showNotice(kOperationDone, 1000);
        }
    }
    // The devices use the new rate whether or not it could be stored.
    link.setBaudRate(kBaudTable[baudIndex]);
    return saved ? OperationResult::ok(kOperationDone) : ReportBaudNotSaved(op, folder, baudIndex);
}

DeviceParams ReadDeviceParams(SerialLink& link, Operator& op, const ProgramFolder& folder) {
    DeviceParams params;
    if (link.portNumber() == 0 && link.devicePath().isEmpty()) {
        op.message(kNoPortChosen, QString(), Operator::Icon::Error);
        params.status = OperationResult::refused(kNoPortChosen);
        return params;
    }
    const QString rememberedSettings = link.lineSettings();
    auto giveUp = [&](SerialError error) {
        // The failure has been shown; the other rates would only repeat it.
        link.ClosePort();
        link.setLineSettings(rememberedSettings);
        params.status = OperationResult::portFailed(error);
        return params;
    };
    // Behind a raw TCP server the rate we set never reaches the line: every rate
    // "answers" alike, so the device is asked once and no rate is claimed or stored.
    const bool rateFixedByServer = IsServerFixedRate(link.devicePath());
    bool lateAnswerPossible = false;

    const int rates = static_cast<int>(kBaudTable.size());
    const int firstIndex = rates - 1;
    const int lastIndex = rateFixedByServer ? firstIndex : 0;
    const int steps = firstIndex - lastIndex + 1;
    for (int i = firstIndex; i >= lastIndex; --i) {
        const int rate = kBaudTable[i];
        op.showProgress(firstIndex - i, steps);
        const SerialError switched = rateFixedByServer
                                         ? (link.isOpen() ? SerialError::None : link.TryOpenPort())
                                         : SwitchRate(link, rate);
        if (switched != SerialError::None) {
            return giveUp(switched);
        }
        const QueryResult address = QueryOneByte(link, op, ReadAddressFrame(), lateAnswerPossible);
        if (address.error != SerialError::None) {
            return giveUp(address.error);
        }
        if (!address.reply) {
            continue;
        }
        link.clock().sleepMs(10);
        const int addressValue = AddressFromReply(*address.reply);
        // The address box shows an answered address even if the version query fails.
        params.address = addressValue;

        const QueryResult version = QueryOneByte(link, op, ReadVersionFrame(), lateAnswerPossible);
        if (version.error != SerialError::None) {
            return giveUp(version.error);
        }
        if (!version.reply) {
            continue;
        }
        params.found = true;
        params.address = addressValue;
        params.versionHex = VersionFromReply(*version.reply);
        params.status = OperationResult::ok();
        if (rateFixedByServer) {
            link.ClosePort();
            op.showProgress(steps, steps);
            params.text = QStringLiteral("成功读出!") + QStringLiteral(" 版本号V") +
                          params.versionHex + QStringLiteral("、地址码") +
                          QString::number(addressValue) + QStringLiteral(" (十进制)") +
                          QStringLiteral("\r\n\r\n") + ServerFixedRateNote(link.devicePath());
            return params;
        }
        const bool baudSaved = SaveBaudIndex(folder, i);
        link.ClosePort();
        op.showProgress(steps, steps);
        if (!baudSaved) {
            // The next start would talk at the old rate: the operator is told.
            const QString text = UnsavedFilesMessage({StoredChoices(folder).baudFile()});
            op.message(text, UnsavedFilesTitle(), Operator::Icon::Error);
            params.status = OperationResult::portFailed(SerialError::WriteFailed);
            params.status.message = text;
        }
        params.baudIndex = i;
        params.text = QStringLiteral("成功读出!") + QStringLiteral(" 版本号V") + params.versionHex +
                      QStringLiteral("、波特率") + QString::number(rate) + QStringLiteral("BPS") +
                      QStringLiteral("、地址码") + QString::number(addressValue) +
                      QStringLiteral(" (十进制)");
        return params;
    }
    link.ClosePort();
    link.setLineSettings(rememberedSettings);
    op.showProgress(steps, steps);
    params.text = kNoDeviceAnswered;
    if (rateFixedByServer) {
        params.text += QStringLiteral("\r\n\r\n") + ServerFixedRateHint(link.devicePath());
    }
    params.status = OperationResult::noAnswer(params.text);
    return params;
}

OperationResult FactoryReset(SerialLink& link, Operator& op) {
    return SendAndExpectAck(link, op, FactoryResetFrame());
}

OperationResult RestartDevice(SerialLink& link, Operator& op) {
    return SendAndExpectAck(link, op, RestartFrame());
}

OperationResult RestartTargets(SerialLink& link, const ResolvedTarget& target) {
    const FrameAndQueue restart = TargetedRestartFrame(target);
    Transaction transaction(link);
    transaction.send(restart.frame);
    if (!restart.queue.isEmpty()) {
        transaction.send(restart.queue);
    }
    if (!transaction.ok()) {
        return OperationResult::portFailed(transaction.error());
    }
    link.WaitSent();
    return OperationResult::ok();
}

OperationResult WriteDeviceAddress(SerialLink& link, Operator& op, int address) {
    // The byte cannot carry anything else; the field check never lets it through.
    if (address < 0 || address > kMaxDeviceAddress) {
        return OperationResult::refused(QString());
    }
    if (!op.askYesNo(kWriteAddressQuestion, kWriteAddressTitle, Operator::Icon::None,
                     Operator::DefaultButton::Yes, /*systemModal=*/true)) {
        return OperationResult::declined();
    }
    Transaction transaction(link);
    if (transaction.write(WriteAddressFrame(address)) != SerialError::None) {  // shown by the link
        return OperationResult::portFailed(transaction.error());
    }
    link.WaitSent();
    // No answer confirms it: a connection the server reset is the only news.
    transaction.checkLine();
    transaction.close();
    if (!transaction.ok()) {  // shown by the link
        return OperationResult::portFailed(transaction.error());
    }
    return OperationResult::ok();
}

OperationResult ApplyFactoryOptions(SerialLink& link, Operator& op, const ProgramFolder& folder,
                                    const FactoryOptions& options) {
    if (!options.deleteBootCaptions && !options.baudIndex) {
        op.message(kNothingChosen, QString(), Operator::Icon::Error);
        return OperationResult::refused(kNothingChosen);
    }
    if (options.baudIndex && !IsBaudIndex(*options.baudIndex)) {
        return OperationResult::refused(QString());
    }
    if (!op.askYesNo(kFactoryOptionsWarning, QString(), Operator::Icon::Question,
                     Operator::DefaultButton::No)) {
        return OperationResult::declined();
    }
    op.showBusyNotice(kChanging);
    op.processEvents();

    const QString rememberedSettings = link.lineSettings();
    SerialError failure = SerialError::None;
    auto giveUp = [&] {
        // The failure has been shown; stop rather than write to a port that is not open.
        op.hideNotice();
        link.ClosePort();
        link.setLineSettings(rememberedSettings);
        return OperationResult::portFailed(failure);
    };
    auto sendAtCurrentRate = [&](const QByteArray& frame) {
        failure = link.OpenPort();
        if (failure == SerialError::None) {
            failure = link.SendBytes(frame);
        }
        return failure == SerialError::None;
    };

    bool baudSaved = true;
    if (options.baudIndex) {
        const int chosen = *options.baudIndex;
        const QByteArray frame = FactoryOptionsBaudRateFrame(chosen);
        // Every device hears the command at whatever rate it is set to.
        for (int k = 0; k < static_cast<int>(kBaudTable.size()); ++k) {
            link.ClosePort();
            link.setBaudRate(kBaudTable[k]);
            if (!sendAtCurrentRate(frame)) {
                return giveUp();
            }
            PauseMs(100);
            op.processEvents();
        }
        PauseMs(2000);
        op.processEvents();
        op.processEvents();
        baudSaved = SaveBaudIndex(folder, chosen);
        link.ClosePort();
        link.setBaudRate(kBaudTable[chosen]);
    }

    op.showBusyNotice(kDeleting);
    op.processEvents();
    PauseMs(1000);

    if (options.deleteBootCaptions) {
        if (!sendAtCurrentRate(FactoryResetFrame())) {
            return giveUp();
        }
        PauseMs(50);
    }
    op.hideNotice();
    link.ClosePort();
    return baudSaved ? OperationResult::ok() : ReportBaudNotSaved(op, folder, *options.baudIndex);
}

}  // namespace zimu
