#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <thread>

#include <sys/socket.h>

namespace zimu::test {

// A misbehaving network serial server on 127.0.0.1 for the failure tests: a
// listener that never accepts (the kernel still completes the connection), or one
// that runs serve() with every accepted connection, one at a time, on its own thread.
class LoopbackServer {
  public:
    using Serve = std::function<void(LoopbackServer& server, int fd)>;
    explicit LoopbackServer(Serve serve = nullptr);
    // The same on an IPv6 address of this machine with the interface it is on
    // ("fe80::..." and "eth0"), for the link-local addresses that need it.
    LoopbackServer(Serve serve, const QString& ipv6Host, const QString& zone);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "tcp://127.0.0.1:PORT", or "tcp://[fe80::...%eth0]:PORT"
    QString address(const QString& scheme) const;

    // What the served connections received so far, in order.
    QByteArray received() const;

    // Helpers for serve(): read up to n bytes (waiting at most timeoutMs in all),
    // write bytes.
    QByteArray readBytes(int fd, qsizetype n, int timeoutMs);
    static void writeBytes(int fd, const QByteArray& bytes);
    // Sends pattern again and again until the client has gone (or limitMs passed, so
    // a client that stays cannot hold the server's thread for ever).
    static void flood(int fd, const QByteArray& pattern, int limitMs);

  private:
    void listenAndServe(const sockaddr* address, socklen_t length);
    void run();

    Serve serve_;
    int listener_ = -1;
    int port_ = 0;
    QString host_ = QStringLiteral("127.0.0.1");
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    QByteArray received_;
};

}  // namespace zimu::test
