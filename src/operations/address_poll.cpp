/*
 * Polls each address in order inside the caller's transaction and keeps one optional answer per
 * address. After a line failure, send and await do nothing, so every later entry is empty, but the
 * loop still runs to the end and reports progress.
 */
#include "operations/address_poll.h"

#include "link/serial_link.h"
#include "link/transaction.h"

namespace zimu {

std::vector<std::optional<QByteArray>> AskEachAddress(
    Transaction& transaction, const QByteArray& addresses,
    const std::function<QByteArray(std::uint8_t address)>& frameFor, PollTiming timing,
    const std::function<void(int done, int total)>& progress) {
    std::vector<std::optional<QByteArray>> answers;
    answers.reserve(static_cast<std::size_t>(addresses.size()));
    for (const char byte : addresses) {
        const auto address = static_cast<std::uint8_t>(byte);
        // Input is not cleared once the transaction has failed.
        if (transaction.ok()) {
            // A late answer to the previous address must not pass for this one's.
            transaction.link().clearInput();
        }
        transaction.send(frameFor(address));
        // Exactly one entry is added per address, so answers[i] belongs to addresses[i].
        answers.push_back(transaction.await(1, timing.replyTimeoutMs));
        if (transaction.ok() && timing.pauseAfterEachMs > 0) {
            PauseMs(timing.pauseAfterEachMs);
        }
        if (progress) {
            progress(static_cast<int>(answers.size()), static_cast<int>(addresses.size()));
        }
    }
    return answers;
}

}  // namespace zimu
