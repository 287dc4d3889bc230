/*
 * Opens a non-blocking pseudo-terminal master, sets the slave raw at the chosen speed through a
 * descriptor the object keeps, and can point a symbolic link at the slave. link needs open to have
 * run first, since it uses the slave path. read, write and inputWaiting all work on the master. A
 * full or empty line gives 0 bytes rather than an error. Both descriptors start at -1 and go back
 * to -1 on close, which several methods check before doing anything.
 */
#include "sim/pty_line.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "sim/baud_rates.h"
#include "sim/line_users.h"

namespace zimu::sim {

namespace {

// Reads errno when called, so callers build the text before close() or any other call can change
// it.
QString ErrnoText(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

PtyLine::~PtyLine() {
    close();
}

std::optional<QString> PtyLine::open(int baud) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) {
        return ErrnoText("posix_openpt");
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        const QString error = ErrnoText("grantpt/unlockpt");
        close();
        return error;
    }
    char name[128] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        const QString error = ErrnoText("ptsname_r");
        close();
        return error;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Keeping this slave descriptor open holds the line's settings between the program's own opens
    // and closes.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slaveKeeper_ < 0) {
        const QString error = ErrnoText("open slave");
        close();
        return error;
    }
    termios tio{};
    if (::tcgetattr(slaveKeeper_, &tio) != 0) {
        const QString error = ErrnoText("tcgetattr");
        close();
        return error;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | CSTOPB | PARENB);
    // A rate with no termios speed falls back to 115200.
    const speed_t speed = SpeedOfRate(baud).value_or(B115200);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(slaveKeeper_, TCSANOW, &tio) != 0) {
        const QString error = ErrnoText("tcsetattr");
        close();
        return error;
    }
    return std::nullopt;
}

std::optional<QString> PtyLine::link(const QString& linkPath) {
    const QByteArray target = QFile::encodeName(slavePath_);
    const QByteArray path = QFile::encodeName(linkPath);
    struct stat existing {};
    // lstat checks the link itself, not its target. A missing path passes, and an existing link is
    // replaced.
    if (::lstat(path.constData(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        return QStringLiteral("%1 exists and is not a symbolic link; not replacing it")
            .arg(linkPath);
    }
    // A fresh link under a temporary name renamed over the old one: never a moment without it.
    const QByteArray temporary = path + ".zimu-sim-" + QByteArray::number(::getpid());
    ::unlink(temporary.constData());
    if (::symlink(target.constData(), temporary.constData()) != 0) {
        return ErrnoText("symlink");
    }
    // rename swaps the new link over any old one in a single step.
    if (::rename(temporary.constData(), path.constData()) != 0) {
        const QString error = ErrnoText("rename link");
        ::unlink(temporary.constData());
        return error;
    }
    linkPath_ = linkPath;
    return std::nullopt;
}

void PtyLine::unlink() {
    if (linkPath_.isEmpty()) {
        return;
    }
    const QByteArray path = QFile::encodeName(linkPath_);
    char target[4096] = {};
    // readlink does not end the text with a zero byte, so the name is built from the returned
    // length.
    const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
    // Another simulator may have pointed the link at its own line since. In that case the link is
    // left in place.
    if (length > 0 && QFile::decodeName(QByteArray(target, length)) == slavePath_) {
        ::unlink(path.constData());
    }
    linkPath_.clear();
}

void PtyLine::close() {
    if (slaveKeeper_ >= 0) {
        ::close(slaveKeeper_);
        slaveKeeper_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

// Returns 0 when the line is closed or its settings cannot be read.
int PtyLine::lineRate() const {
    termios tio{};
    if (slaveKeeper_ < 0 || ::tcgetattr(slaveKeeper_, &tio) != 0) {
        return 0;
    }
    return RateOfSpeed(::cfgetospeed(&tio));
}

QByteArray PtyLine::read(qsizetype maxBytes, bool* failed) {
    *failed = false;
    QByteArray bytes;
    if (master_ < 0 || maxBytes <= 0) {
        return bytes;
    }
    bytes.resize(maxBytes);
    const ssize_t count = ::read(master_, bytes.data(), static_cast<size_t>(maxBytes));
    if (count < 0) {
        *failed = errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
        return {};
    }
    bytes.resize(count);
    return bytes;
}

bool PtyLine::clearAbandonedExclusive() {
    int exclusive = 0;
    // Does nothing unless the exclusive flag is actually set.
    if (slaveKeeper_ < 0 || ::ioctl(slaveKeeper_, TIOCGEXCL, &exclusive) != 0 || exclusive == 0) {
        return false;
    }
    // A holder that locks the line (zimu does, before it sets the flag) keeps the lock
    // for as long as it lives.
    if (::flock(slaveKeeper_, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    ::flock(slaveKeeper_, LOCK_UN);
    // One that only set the flag still has the line open.
    if (AnotherProcessHasOpen(slavePath_)) {
        return false;
    }
    // TIOCNXCL clears the flag; the result tells whether it worked.
    return ::ioctl(slaveKeeper_, TIOCNXCL) == 0;
}

qsizetype PtyLine::inputWaiting() const {
    int count = 0;
    // FIONREAD on the master counts what the program wrote and is not yet read.
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

qsizetype PtyLine::write(const QByteArray& bytes) {
    if (master_ < 0) {
        return -1;
    }
    if (bytes.isEmpty()) {
        return 0;
    }
    const ssize_t count = ::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()));
    if (count < 0) {
        // A full line counts as 0 bytes taken, so the caller can try again.
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }
    return count;
}

}  // namespace zimu::sim
