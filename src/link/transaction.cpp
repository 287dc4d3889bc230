/*
 * Runs one open, send, await and close cycle on a SerialLink. The constructor stores the open's
 * result in error_. Each send, write and line check runs only while error_ is None and replaces it
 * with its own result, and the awaits return nothing once it is set. close(), also called by the
 * destructor, acts only after a successful open.
 */
#include "link/transaction.h"

#include "link/serial_link.h"

namespace zimu {

Transaction::Transaction(SerialLink& link, Open open) : link_(link) {
    error_ = open == Open::WithPause ? link_.OpenPort() : link_.TryOpenPort();
    opened_ = error_ == SerialError::None;
}

Transaction::~Transaction() {
    // close() clears opened_, so after an explicit close() this call does nothing.
    close();
}

SerialError Transaction::send(const QByteArray& bytes) {
    if (ok()) {
        error_ = link_.SendBytes(bytes);
    }
    return error_;
}

SerialError Transaction::write(const QByteArray& bytes) {
    if (ok()) {
        error_ = link_.WriteBytes(bytes);
    }
    return error_;
}

std::optional<QByteArray> Transaction::await(int n, int timeoutMs) {
    if (!ok()) {
        return std::nullopt;
    }
    return link_.WaitReply(n, timeoutMs);
}

std::optional<QByteArray> Transaction::awaitPart(int n, int timeoutMs) {
    if (!ok()) {
        return std::nullopt;
    }
    return link_.WaitReplyPart(n, timeoutMs);
}

SerialError Transaction::checkLine() {
    if (ok()) {
        error_ = link_.checkLine();
    }
    return error_;
}

void Transaction::close() {
    // An operation inside may have closed the port already (a restart does).
    if (opened_ && link_.isOpen()) {
        const SerialError failure = link_.ClosePort();
        // Only the first failure is kept: a close failure replaces error_ only when everything
        // before it went well.
        if (ok()) {
            error_ = failure;
        }
    }
    // Cleared even when the link was already closed, so a second close() does nothing.
    opened_ = false;
}

std::optional<QByteArray> Exchange(SerialLink& link, const QByteArray& frame, int n,
                                   int timeoutMs) {
    Transaction transaction(link);
    // The send result is not checked because await returns nothing once error_ is set; the port
    // closes when transaction leaves scope.
    transaction.send(frame);
    return transaction.await(n, timeoutMs);
}

}  // namespace zimu
