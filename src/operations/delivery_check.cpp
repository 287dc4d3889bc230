/*
 * Picks the addresses from the target set and polls them with DeliveryStatusFrame in one
 * transaction. Each missing or undelivered answer becomes an entry of the failed list, which
 * FailedAddressNumbers turns back into numbers.
 */
#include "operations/delivery_check.h"

#include <optional>

#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/address_poll.h"
#include "operator/operator.h"
#include "protocol/target_frames.h"

namespace zimu {

namespace {

constexpr int kPauseAfterOpenMs = 10;

// The addresses to ask; nothing when the check does not run.
std::optional<QByteArray> AddressesToAsk(const TargetSet& targets) {
    // Nothing here means the check is skipped, unlike an empty queue, which is refused later.
    if (!targets.verify || targets.choice == TargetChoice::Broadcast) {
        return std::nullopt;
    }
    if (targets.choice == TargetChoice::Queue) {
        return targets.queue;
    }
    if (!targets.address) {
        // Nothing can have been sent to this box's address: the send refused it.
        return std::nullopt;
    }
    return QByteArray(1, static_cast<char>(*targets.address));
}

QString FailureEntry(std::uint8_t address, const std::optional<QByteArray>& answer) {
    // A silent device is listed with a blank after its comma.
    return QString::number(address) + (answer ? QStringLiteral(",") : QStringLiteral(", "));
}

}  // namespace

QString DeliveryFailuresTitle() {
    return QStringLiteral("以下为没有发送成功的设备地址码");
}

QList<int> FailedAddressNumbers(const QString& failed) {
    QList<int> addresses;
    // For "3, 7," SkipEmptyParts drops the empty piece after the last comma, and trimmed turns "
    // 7" into 7; pieces that are not numbers are dropped.
    for (const QString& entry : failed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int address = entry.trimmed().toInt(&ok);
        if (ok) {
            addresses << address;
        }
    }
    return addresses;
}

DeliveryCheck TestOK(SerialLink& link, Operator& op, const TargetSet& targets) {
    DeliveryCheck check;
    const auto addresses = AddressesToAsk(targets);
    if (!addresses) {
        return check;
    }
    if (addresses->isEmpty()) {
        op.hideNotice();
        op.message(EmptyQueueMessage(), QString(), Operator::Icon::Error);
        check.status = OperationResult::refused(EmptyQueueMessage());
        return check;
    }

    Transaction transaction(link);
    // On a failed open the poll still runs and yields nothing for every address.
    if (transaction.ok()) {
        link.clock().sleepMs(kPauseAfterOpenMs);
    }
    const auto answers =
        AskEachAddress(transaction, *addresses, DeliveryStatusFrame, {kDeliveryReplyTimeoutMs, 0});
    // Closed before error() is read, so a close failure also counts as a port failure.
    transaction.close();
    for (qsizetype i = 0; i < addresses->size(); ++i) {
        const auto& answer = answers[static_cast<std::size_t>(i)];
        if (!answer || !IsDelivered(*answer)) {
            check.failed += FailureEntry(static_cast<std::uint8_t>(addresses->at(i)), answer);
        }
    }

    if (!check.failed.isEmpty()) {
        op.message(check.failed, DeliveryFailuresTitle(), Operator::Icon::None);
    }
    // A port failure outranks missing answers, though the failed list still names every address.
    if (transaction.error() != SerialError::None) {
        check.status = OperationResult::portFailed(transaction.error());
    } else if (!check.failed.isEmpty()) {
        check.status = OperationResult::noAnswer(check.failed);
    }
    return check;
}

}  // namespace zimu
