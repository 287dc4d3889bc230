/*
 * Runs a TCP listener on a kernel-chosen port for a test to connect to, and, when a Serve callback
 * is given, a thread that accepts one connection at a time, hands the socket to the callback and
 * closes it afterwards. The constructors only build the address; listenAndServe binds it, learns
 * the port and starts the thread. The destructor wakes the thread through a pipe and joins it.
 * Bytes read through readBytes are kept under the mutex so the test thread can read them with
 * received() while serving goes on.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace zimu::test {

LoopbackServer::LoopbackServer(Serve serve) : serve_(std::move(serve)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so bind lets the kernel pick a free one, which listenAndServe then reads
    // back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listenAndServe(reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

LoopbackServer::LoopbackServer(Serve serve, const QString& ipv6Host, const QString& zone)
    : serve_(std::move(serve)), host_(QStringLiteral("[%1%%2]").arg(ipv6Host, zone)) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    // The scope id ties a link-local address to its interface; host_ keeps the zone too, giving
    // e.g. "[fe80::1%eth0]" in address().
    address.sin6_scope_id = ::if_nametoindex(zone.toLocal8Bit().constData());
    if (::inet_pton(AF_INET6, ipv6Host.toLatin1().constData(), &address.sin6_addr) != 1) {
        // An address that does not parse leaves nothing bound: port_ stays 0 and no thread starts.
        return;
    }
    listenAndServe(reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

void LoopbackServer::listenAndServe(const sockaddr* address, socklen_t length) {
    listener_ = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    if (::bind(listener_, address, length) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0) {
        return;
    }
    // The port is read back from the bound socket because the requested one was 0.
    port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                        : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    // Without a callback no thread runs, so connections are never accepted and only complete in
    // the kernel's backlog of 4.
    if (serve_ && ::pipe2(stopPipe_, O_CLOEXEC) == 0) {
        thread_ = std::thread([this] { run(); });
    }
}

LoopbackServer::~LoopbackServer() {
    if (thread_.joinable()) {
        const char byte = 's';
        // The byte's value does not matter; any readable data on the pipe makes run() return, and
        // the join must finish before the pipe ends are closed.
        [[maybe_unused]] const ssize_t ignored = ::write(stopPipe_[1], &byte, 1);
        thread_.join();
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }
    ::close(listener_);
}

QString LoopbackServer::address(const QString& scheme) const {
    return QStringLiteral("%1://%2:%3").arg(scheme, host_).arg(port_);
}

QByteArray LoopbackServer::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

void LoopbackServer::run() {
    for (;;) {
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        ::poll(fds, 2, -1);
        // The stop pipe is checked first, so shutdown wins even when a connection is waiting.
        if (fds[0].revents != 0) {
            return;
        }
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            // The callback runs on this thread, so the next connection is accepted only after it
            // returns.
            serve_(*this, fd);
            ::close(fd);
        }
    }
}

QByteArray LoopbackServer::readBytes(int fd, qsizetype n, int timeoutMs) {
    QByteArray bytes;
    // One deadline covers every read, so n = 10 with timeoutMs = 2000 returns after 2 s at most,
    // possibly with fewer than 10 bytes.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bytes.size() < n) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              giveUpAt - std::chrono::steady_clock::now())
                              .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t got =
            ::read(fd, buffer, static_cast<size_t>(qMin<qsizetype>(n - bytes.size(), 4096)));
        if (got <= 0) {
            break;
        }
        bytes.append(buffer, got);
        const std::lock_guard lock(mutex_);
        received_.append(buffer, got);
    }
    return bytes;
}

// The 100 ms poll keeps the deadline checked even while the socket stays unwritable; a full send
// buffer (EAGAIN) just waits for the next round.
void LoopbackServer::flood(int fd, const QByteArray& pattern, int limitMs) {
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 100) < 0 || (p.revents & (POLLERR | POLLHUP)) != 0) {
            return;
        }
        if ((p.revents & POLLOUT) != 0 &&
            ::send(fd, pattern.constData(), static_cast<size_t>(pattern.size()),
                   MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
            errno != EAGAIN && errno != EWOULDBLOCK) {
            return;  // the client has gone
        }
    }
}

void LoopbackServer::writeBytes(int fd, const QByteArray& bytes) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE.
    [[maybe_unused]] const ssize_t ignored =
        ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

}  // namespace zimu::test
