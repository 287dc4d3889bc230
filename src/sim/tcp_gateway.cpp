#include "sim/tcp_gateway.h"

#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace zimu::sim {

namespace {

// What ser2net tells a client while another one has the port.
constexpr char kInUseText[] = "Port already in use\r\n";
// A write to a side that does not take bytes at once waits at most this long per try.
constexpr int kWritePollMs = 5;

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// As a network serial server sets its port up: a read takes what waits, however few
// bytes, and a wait for input is a poll. The speed stays what the program last set.
void TakeEveryByteAtOnce(int line) {
    termios tio{};
    if (::tcgetattr(line, &tio) == 0) {
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(line, TCSANOW, &tio);
    }
}

void TurnAway(int fd) {
    [[maybe_unused]] const ssize_t ignored =
        ::send(fd, kInUseText, sizeof kInUseText - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
}

// Writes all of bytes to a non-blocking descriptor; false when it failed.
bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        const ssize_t written =
            n < 0 && errno == ENOTSOCK ? ::write(fd, data, static_cast<size_t>(size)) : n;
        if (written > 0) {
            data += written;
            size -= written;
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, kWritePollMs);
    }
    return true;
}

}  // namespace

std::optional<std::pair<QString, int>> ParseListenAddress(const QString& text) {
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0) {
        return std::nullopt;
    }
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    in_addr address{};
    if (!ok || port < 1 || port > 65535 ||
        ::inet_pton(AF_INET, text.left(colon).toLatin1().constData(), &address) != 1) {
        return std::nullopt;
    }
    return std::make_pair(text.left(colon), port);
}

TcpGateway::~TcpGateway() {
    stop();
}

std::optional<QString> TcpGateway::listen(const QString& hostPort, const QString& linePath) {
    const auto parsed = ParseListenAddress(hostPort);
    if (!parsed) {
        return QStringLiteral("--listen %1: expected ADDRESS:PORT, e.g. 127.0.0.1:4001")
            .arg(hostPort);
    }
    linePath_ = linePath;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(parsed->second));
    ::inet_pton(AF_INET, parsed->first.toLatin1().constData(), &address.sin_addr);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (listener_ < 0 || ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        CloseFd(listener_);
        return QStringLiteral("--listen %1: %2").arg(hostPort, why);
    }
    if (::pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        CloseFd(listener_);
        return QStringLiteral("--listen: cannot make a pipe");
    }
    return std::nullopt;
}

void TcpGateway::start() {
    if (listener_ >= 0 && !thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
}

void TcpGateway::stop() {
    if (thread_.joinable()) {
        const char byte = 's';
        [[maybe_unused]] const ssize_t ignored = ::write(stopPipe_[1], &byte, 1);
        thread_.join();
    }
    dropClient();
    CloseFd(listener_);
    CloseFd(stopPipe_[0]);
    CloseFd(stopPipe_[1]);
}

void TcpGateway::run() {
    for (;;) {
        std::array<pollfd, 4> fds{{{stopPipe_[0], POLLIN, 0},
                                   {listener_, POLLIN, 0},
                                   {client_, POLLIN, 0},
                                   {line_, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        if (fds[0].revents != 0) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            accept();
        }
        if (client_ >= 0 && fds[2].revents != 0 && !pass(client_, line_, EndOfInput::ZeroRead)) {
            dropClient();  // the client hung up: the line is free for the next
        }
        // A terminal reads 0 bytes whenever nothing waits and its line has min = 0 (as
        // every program that used it directly leaves it): its end is a hang-up or an error.
        if (line_ >= 0 && fds[3].revents != 0 &&
            (!pass(line_, client_, EndOfInput::HangUpOrError) ||
             (fds[3].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)) {
            dropClient();  // the line went away (the bus closed it): so does the client
        }
    }
}

void TcpGateway::accept() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (client_ >= 0) {
        TurnAway(fd);
        return;
    }
    const int line = ::open(QFile::encodeName(linePath_).constData(),
                            O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (line < 0) {
        ::close(fd);  // the line is gone: the client sees the connection close
        return;
    }
    // A program that opened the line itself (zimu by its path) holds it as a gateway's
    // port would be held.
    int exclusive = 0;
    if ((::ioctl(line, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) ||
        ::flock(line, LOCK_EX | LOCK_NB) != 0) {
        ::close(line);
        TurnAway(fd);
        return;
    }
    ::tcflush(line, TCIFLUSH);
    TakeEveryByteAtOnce(line);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    client_ = fd;
    line_ = line;
}

void TcpGateway::dropClient() {
    CloseFd(client_);
    CloseFd(line_);  // also drops the lock
}

bool TcpGateway::pass(int from, int to, EndOfInput end) {
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n > 0) {
            if (!WriteAll(to, buffer.data(), n)) {
                return false;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            return end == EndOfInput::HangUpOrError;  // a socket's 0 is its end
        }
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

}  // namespace zimu::sim
