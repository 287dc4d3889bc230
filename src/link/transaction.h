#pragma once

#include <QByteArray>

#include <optional>

#include "link/serial_error.h"

namespace zimu {

class SerialLink;

// One exchange with the devices: the port opened (a failure is shown by the link),
// frames sent, replies awaited, the port closed again when the transaction ends.
// A port that failed to open is not closed again, so that costs no close pauses.
//
//   Transaction t(link);
//   if (!t.ok()) return ...;             // the link has shown why
//   t.send(frame);
//   const auto reply = t.await(1, 1000);
class Transaction {
  public:
    enum class Open {
        WithPause,  // OpenPort: 5 ms after opening
        NoPause,    // TryOpenPort
    };

    explicit Transaction(SerialLink& link, Open open = Open::WithPause);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The port is open and no send has failed.
    bool ok() const { return error_ == SerialError::None; }
    // The first failure of the open or of a send (None while all went well).
    SerialError error() const { return error_; }

    // SendBytes (paced pieces) or WriteBytes (one write); a failure is shown by the
    // link, remembered, and makes every later send a no-op that returns it.
    SerialError send(const QByteArray& bytes);
    SerialError write(const QByteArray& bytes);
    // Exactly n bytes within timeoutMs, or nothing (also after a failure).
    std::optional<QByteArray> await(int n, int timeoutMs);
    // The first n bytes of a reply read in parts; the rest stays for the next await.
    std::optional<QByteArray> awaitPart(int n, int timeoutMs);

    // After writes that no device answers: a connection that failed since (a
    // network server that reset it) is shown and becomes the transaction's error.
    SerialError checkLine();

    // Closes now (with the link's pauses) unless the open failed or the port is
    // closed already. A line that failed after unanswered writes is shown and
    // becomes the transaction's error, so ok() after close() says they were delivered.
    void close();

    SerialLink& link() { return link_; }

  private:
    SerialLink& link_;
    SerialError error_ = SerialError::None;
    bool opened_ = false;
};

// Send one frame and await its n-byte reply in a transaction of its own. Nothing
// when the port failed (shown) or no reply came in time.
std::optional<QByteArray> Exchange(SerialLink& link, const QByteArray& frame, int n, int timeoutMs);

}  // namespace zimu
