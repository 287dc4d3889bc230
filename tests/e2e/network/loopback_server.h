#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <thread>

namespace zimu::test {

// A misbehaving network serial server on 127.0.0.1 for the failure tests: a
// listener that never accepts (the kernel still completes the connection), or one
// that runs serve() with every accepted connection, one at a time, on its own thread.
class LoopbackServer {
  public:
    using Serve = std::function<void(LoopbackServer& server, int fd)>;
    explicit LoopbackServer(Serve serve = nullptr);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    QString address(const QString& scheme) const;  // "tcp://127.0.0.1:PORT"

    // What the served connections received so far, in order.
    QByteArray received() const;

    // Helpers for serve(): read up to n bytes (waiting at most timeoutMs in all),
    // write bytes.
    QByteArray readBytes(int fd, qsizetype n, int timeoutMs);
    static void writeBytes(int fd, const QByteArray& bytes);

  private:
    void run();

    Serve serve_;
    int listener_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    QByteArray received_;
};

}  // namespace zimu::test
