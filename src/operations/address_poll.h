#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zimu {

class Transaction;

struct PollTiming {
    int replyTimeoutMs = 100;
    int pauseAfterEachMs = 0;  // after each address while the line is up
};

// Asks each address in turn with its own frame and awaits a one-byte answer; what
// arrived before a query (a late answer to the one before) is discarded.
// The answers come back in address order; nothing for an address that stayed
// silent or could not be asked because the line failed (the link showed why,
// and every later address counts as silent).
// progress, when given, hears (addresses asked, all addresses) after each one.
std::vector<std::optional<QByteArray>> AskEachAddress(
    Transaction& transaction, const QByteArray& addresses,
    const std::function<QByteArray(std::uint8_t address)>& frameFor, PollTiming timing,
    const std::function<void(int done, int total)>& progress = {});

}  // namespace zimu
