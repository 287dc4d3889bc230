#include "graphics/download_answers.h"

#include "link/transaction.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

// Every address a frame to 255 without a queue reaches: 0 to 254.
constexpr int kEveryAddress = 255;

}  // namespace

int DevicesThatAnswer(const ResolvedTarget& target) {
    if (target.count > 0) {
        return target.count;
    }
    return target.address == kBroadcastAddress ? kEveryAddress : 1;
}

std::optional<QByteArray> AwaitAnswers(Transaction& transaction, int atMost, int firstTimeoutMs) {
    if (atMost <= 1) {
        return transaction.await(1, firstTimeoutMs);
    }
    std::optional<QByteArray> answers = transaction.awaitPart(1, firstTimeoutMs);
    while (answers && answers->size() < atMost) {
        // A wait that ends without a byte has cleared the input: the answers are over.
        const std::optional<QByteArray> next = transaction.awaitPart(1, kNextAnswerGapMs);
        if (!next) {
            break;
        }
        answers->append(*next);
    }
    return answers;
}

}  // namespace zimu
