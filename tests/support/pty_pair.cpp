/*
 * Gives a test a pseudo-terminal: the program under test opens the slave by its path, and the test
 * reads and writes the master. The constructor opens the master non-blocking, unlocks it, opens a
 * keeper descriptor on the slave and puts the line into raw mode. write and read then loop on the
 * master with poll, and each is bounded by time. On any setup error the constructor records a test
 * failure and opens nothing further. The destructor closes whichever descriptors were opened.
 */
#include "pty_pair.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zimu::test {

PtyPair::PtyPair() {
    // With O_NONBLOCK, a read or write on the master returns EAGAIN instead of blocking, which is
    // why write and read wait with poll.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ADD_FAILURE() << "cannot open a pseudo-terminal: " << std::strerror(errno);
        return;
    }
    char name[128] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        ADD_FAILURE() << "ptsname failed: " << std::strerror(errno);
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Without an open slave the master reads EIO between the program's opens. The
    // keeper takes no flock, so the program's exclusive open still succeeds.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slaveKeeper_ < 0) {
        ADD_FAILURE() << "cannot open " << name << ": " << std::strerror(errno);
        return;
    }
    termios tio{};
    // Raw mode lets bytes pass unchanged: no echo, no line editing and no newline translation. A
    // failed tcgetattr leaves the line as it was.
    if (::tcgetattr(slaveKeeper_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slaveKeeper_, TCSANOW, &tio);
    }
}

PtyPair::~PtyPair() {
    if (slaveKeeper_ >= 0) {
        ::close(slaveKeeper_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

void PtyPair::write(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    QElapsedTimer timer;
    timer.start();
    // Partial writes advance data and shrink left, so the loop ends once every byte is written or
    // after 10 seconds.
    while (left > 0 && timer.elapsed() < 10000) {
        const ssize_t n = ::write(master_, data, static_cast<size_t>(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ADD_FAILURE() << "pty write failed: " << std::strerror(errno);
            return;
        } else {
            // On EAGAIN, EINTR or a zero-length write, it waits up to 5 ms for room before
            // retrying, so a full buffer does not spin the CPU.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 5);
        }
    }
    if (left > 0) {
        ADD_FAILURE() << "pty write stalled with " << left << " bytes left";
    }
}

QByteArray PtyPair::read(int count, int timeoutMs) {
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    while (bytes.size() < count) {
        // The remaining time is recomputed on every pass, so poll never waits past the caller's
        // deadline.
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0) {
            break;
        }
        pollfd p{master_, POLLIN, 0};
        // A timeout or a wake without POLLIN just goes around again; the loop ends through the
        // left <= 0 check.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0 || !(p.revents & POLLIN)) {
            continue;
        }
        char buffer[4096];
        // It asks only for the bytes still missing, so the result never exceeds count. For
        // example, with count 10 and 4 bytes held, want is 6.
        const qsizetype want = qMin<qsizetype>(count - bytes.size(), sizeof buffer);
        const ssize_t n = ::read(master_, buffer, static_cast<size_t>(want));
        // Failed reads, EAGAIN included, are dropped and retried until the deadline.
        if (n > 0) {
            bytes.append(buffer, n);
        }
    }
    return bytes;
}

}  // namespace zimu::test
