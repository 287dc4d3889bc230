/*
 * Restarts the targets after a picture download. One address or a queue is handed to
 * RestartTargets. Only a broadcast without a queue is handled here, where the answers of every
 * address that may reply are collected and judged.
 */
#include "graphics/download_restart.h"

#include "graphics/download_answers.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operations/device_setup.h"
#include "operator/operator.h"
#include "protocol/frames.h"
#include "protocol/setup_frames.h"

namespace zimu {

OperationResult RestartDownloadTargets(SerialLink& link, Operator& op,
                                       const ResolvedTarget& target) {
    if (target.address != kBroadcastAddress || target.count > 0) {
        return RestartTargets(link, target);
    }
    Transaction transaction(link);
    // Input is cleared only on an open port; on a failed port, the write below reports the error.
    if (transaction.ok()) {
        // Echoes that came after the download's wait are not acknowledgements.
        link.clearInput();
    }
    if (transaction.write(RestartFrame()) != SerialError::None) {  // shown by the link
        return OperationResult::portFailed(transaction.error());
    }
    const std::optional<QByteArray> answers =
        AwaitAnswers(transaction, DevicesThatAnswer(target), kAckTimeoutMs);
    // Two or more bytes count as success whatever their values, since answers arriving together
    // may mix on the line. A single byte must be the acknowledgement.
    if (answers && (answers->size() > 1 || IsAck(*answers))) {
        return OperationResult::ok();
    }
    const QString failed = QStringLiteral("通信错误！");
    op.message(failed, QString(), Operator::Icon::None);
    // Some byte that is not the acknowledgement is a wrong answer; silence is no answer.
    return answers ? OperationResult::wrongAnswer(failed) : OperationResult::noAnswer(failed);
}

}  // namespace zimu
