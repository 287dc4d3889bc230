/*
 * Drives the program's end of the simulator's pseudo-terminal with plain POSIX calls. The
 * constructor opens the line non-blocking, sets raw mode and speed, and drops unread input. write
 * and read then loop over poll, so short writes, EAGAIN and EINTR do not end a transaction early.
 * Every failure is reported through gtest rather than thrown. Transact chains open, write, read
 * and the destructor's close into one call, the way a program uses the line.
 */
#include "sim_line.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "termios_speed.h"

namespace zimu::test {

SimLine::SimLine(const QString& path, int baud) {
    const QByteArray name = QFile::encodeName(path);
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; O_NONBLOCK makes
    // read and write return at once, so all waiting happens in poll.
    fd_ = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        ADD_FAILURE() << "cannot open " << name.constData() << ": " << std::strerror(errno);
        return;
    }
    setBaud(baud);
    // A fresh transaction: nothing left over from an earlier one.
    ::tcflush(fd_, TCIFLUSH);
}

SimLine::~SimLine() {
    close();
}

void SimLine::setBaud(int baud) {
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) {
        ADD_FAILURE() << "tcgetattr: " << std::strerror(errno);
        return;
    }
    ::cfmakeraw(&tio);
    // cfmakeraw clears echo, line editing and signal characters; CLOCAL ignores the modem lines
    // and CREAD turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, TermiosSpeed(baud));
    ::cfsetospeed(&tio, TermiosSpeed(baud));
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        ADD_FAILURE() << "tcsetattr: " << std::strerror(errno);
    }
}

void SimLine::write(const QByteArray& bytes) {
    qsizetype done = 0;
    QElapsedTimer timer;
    timer.start();
    // Gives up after 10 s in total and then reports how many bytes got through.
    while (done < bytes.size() && timer.elapsed() < 10000) {
        const ssize_t n =
            ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        // A zero write, EAGAIN and EINTR are retried after waiting up to 10 ms for room to write;
        // any other error stops at once.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ADD_FAILURE() << "write: " << std::strerror(errno);
            return;
        }
        pollfd pfd{fd_, POLLOUT, 0};
        ::poll(&pfd, 1, 10);
    }
    if (done < bytes.size()) {
        ADD_FAILURE() << "only " << done << " of " << bytes.size() << " bytes written";
    }
}

QByteArray SimLine::read(int count, int timeoutMs) {
    QByteArray bytes;
    QElapsedTimer sinceLast;
    sinceLast.start();
    // The time-out counts from the last byte that arrived, not from the call: with count 3 and
    // timeoutMs 300, bytes at 200 ms and 450 ms restart the wait each time, so the call can run
    // well past 300 ms.
    while (bytes.size() < count && sinceLast.elapsed() < timeoutMs) {
        pollfd pfd{fd_, POLLIN, 0};
        const int left = timeoutMs - static_cast<int>(sinceLast.elapsed());
        // At least 1 ms, so poll never gets a zero or negative time-out once elapsed has caught up
        // with timeoutMs.
        if (::poll(&pfd, 1, std::max(left, 1)) <= 0 || !(pfd.revents & POLLIN)) {
            continue;
        }
        // Each read takes up to 4096 bytes, so the result can hold more than count bytes.
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, n);
            sinceLast.restart();
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // A hard read error ends the wait with what was read so far; a zero read just keeps
            // polling.
            break;
        }
    }
    return bytes;
}

QByteArray SimLine::readUntilQuiet(int quietMs, int maxTotalMs) {
    QByteArray bytes;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < maxTotalMs) {
        // Asks for up to 1 MiB per round, so each round ends only after quietMs of silence;
        // maxTotalMs is checked between rounds, so the total can run past it by one round.
        const QByteArray more = read(1 << 20, quietMs);
        if (more.isEmpty()) {
            break;
        }
        bytes.append(more);
    }
    return bytes;
}

bool SimLine::waitForHangUp(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        pollfd pfd{fd_, POLLIN, 0};
        ::poll(&pfd, 1, 20);
        if (pfd.revents & (POLLHUP | POLLERR)) {
            return true;
        }
        if (pfd.revents & POLLIN) {
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            // A zero read or EIO also means the far end closed; any other data is read and
            // discarded.
            if (n == 0 || (n < 0 && errno == EIO)) {
                return true;
            }
        }
    }
    return false;
}

void SimLine::close() {
    // Setting fd_ to -1 makes the destructor's close after an explicit close do nothing.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

QByteArray Transact(const QString& path, int baud, const QByteArray& frame, int count,
                    int timeoutMs) {
    SimLine line(path, baud);
    // The constructor has already reported the failed open; the caller gets an empty answer.
    if (!line.isOpen()) {
        return {};
    }
    line.write(frame);
    return line.read(count, timeoutMs);
}

}  // namespace zimu::test
