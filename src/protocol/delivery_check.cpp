#include "protocol/delivery_check.h"

#include <optional>

#include "link/serial_link.h"
#include "operator/operator.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr int kPauseAfterOpenMs = 10;

// The addresses to ask, or nothing when the check does not run (a reason that
// needs the operator has been shown).
std::optional<QByteArray> addressesToAsk(const TargetSet& targets, Operator& op) {
    if (!targets.verify || targets.choice == TargetChoice::Broadcast) {
        return std::nullopt;
    }
    if (targets.choice == TargetChoice::Queue) {
        const auto list = parseQueuedAddressText(targets.queuedText);
        if (!list || list->isEmpty()) {
            op.hideNotice();
            op.message(emptyQueueMessage(), QString(), Operator::Icon::Error);
            return std::nullopt;
        }
        return list;
    }
    const auto address = addressBoxValue(targets.addressText);
    if (!address) {
        // Nothing can have been sent to this box's address: the send refused it.
        return std::nullopt;
    }
    return QByteArray(1, static_cast<char>(*address));
}

QString silent(int address) {
    return QString::number(address) + QStringLiteral(", ");
}

}  // namespace

QByteArray deliveryStatusFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kDeliveryStatus).whole();
}

QString TestOK(SerialLink& link, Operator& op, const TargetSet& targets) {
    const auto addresses = addressesToAsk(targets, op);
    if (!addresses) {
        return QString();
    }

    QString failed;
    bool lineUp = link.OpenPort() == SerialError::None;
    if (lineUp) {
        pauseMs(kPauseAfterOpenMs);
    }
    for (const char byte : *addresses) {
        const auto address = static_cast<std::uint8_t>(byte);
        // After a failure of the line every remaining target is as good as silent.
        if (lineUp && link.SendBytes(deliveryStatusFrame(address)) != SerialError::None) {
            lineUp = false;
        }
        if (!lineUp) {
            failed += silent(address);
            continue;
        }
        const QString reply = link.WaitReply(1, kDeliveryReplyTimeoutMs);
        if (reply == QStringLiteral("Err")) {
            failed += silent(address);
        } else if (static_cast<std::uint8_t>(link.ReplyBytes().at(0)) != 0x00) {
            failed += QString::number(address) + QStringLiteral(",");
        }
    }
    link.ClosePort();

    if (!failed.isEmpty()) {
        op.message(failed, QStringLiteral("以下为没有发送成功的设备地址码"), Operator::Icon::None);
    }
    return failed;
}

}  // namespace zimu
