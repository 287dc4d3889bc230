#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "link/serial_port.h"

namespace zimu {

namespace {

// A write that makes no progress at all for this long means the line is gone
// (nothing drains the queue); at 1200 bit/s bytes still leave every few ms.
constexpr int kWriteStallLimitMs = 30000;

speed_t SpeedConstant(int baudRate) {
    switch (baudRate) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

SerialError ErrorOfOpen(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return SerialError::NoSuchPort;
        case EACCES:
        case EPERM:
        case EROFS:
            return SerialError::PermissionDenied;
        case EBUSY:
            return SerialError::PortInUse;
        default:
            return SerialError::InvalidDevice;
    }
}

void SleepMs(int milliseconds) {
    if (milliseconds > 0) {
        ::poll(nullptr, 0, milliseconds);
    }
}

class PosixSerialPort : public SerialPort {
  public:
    ~PosixSerialPort() override { close(); }

    SerialError open(const QString& devicePath, int baudRate) override {
        if (fd_ >= 0) {
            return SerialError::AlreadyOpen;
        }
        if (SpeedConstant(baudRate) == B0) {
            return SerialError::BaudUnsupported;
        }
        const QByteArray path = QFile::encodeName(devicePath);
        // A file, a folder or a FIFO is never opened: opening or locking one may block.
        struct stat info {};
        if (::stat(path.constData(), &info) != 0) {
            return ErrorOfOpen(errno);
        }
        if (!S_ISCHR(info.st_mode)) {
            return SerialError::NotASerialPort;
        }
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return ErrorOfOpen(errno);
        }
        if (!::isatty(fd)) {
            ::close(fd);
            return SerialError::NotASerialPort;
        }
        // Root passes another program's TIOCEXCL, so the flag is checked here, and the
        // advisory lock is what other serial programs (and a second zimu) respect.
        int exclusive = 0;
        const bool heldExclusively = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
        if (heldExclusively) {
            ::close(fd);  // leaves the holder's flag alone
            return SerialError::PortInUse;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? SerialError::PortInUse : SerialError::InvalidDevice;
        }
        setExclusive_ = ::ioctl(fd, TIOCEXCL) == 0;
        fd_ = fd;
        const SerialError configured = configure(baudRate);
        if (configured != SerialError::None) {
            close();
            return configured;
        }
        // What the terminal received before this open belongs to no one here.
        ::tcflush(fd_, TCIFLUSH);
        return SerialError::None;
    }

    void close() override {
        if (fd_ < 0) {
            return;
        }
        // The exclusive flag lives on the terminal, not on our descriptor: clear ours,
        // or a terminal kept open elsewhere (a pty's other users) stays locked.
        if (setExclusive_) {
            ::ioctl(fd_, TIOCNXCL);
            setExclusive_ = false;
        }
        ::close(fd_);  // also drops the flock
        fd_ = -1;
    }

    bool isOpen() const override { return fd_ >= 0; }

    SerialError setBaudRate(int baudRate) override {
        if (SpeedConstant(baudRate) == B0) {
            return SerialError::BaudUnsupported;
        }
        if (fd_ < 0) {
            return SerialError::PortNotOpen;
        }
        return configure(baudRate);
    }

    SerialError write(const QByteArray& bytes) override {
        if (fd_ < 0) {
            return SerialError::PortNotOpen;
        }
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
            if (n > 0) {
                data += n;
                left -= n;
                sinceProgress.restart();
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                return SerialError::WriteFailed;
            }
            if (sinceProgress.elapsed() > kWriteStallLimitMs) {
                return SerialError::WriteFailed;
            }
            // The driver's queue is full. A terminal reports POLLOUT only once most of
            // it has drained, so retry at least every few ms to keep it topped up.
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 5);
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
                return SerialError::WriteFailed;
            }
        }
        return SerialError::None;
    }

    int outputQueueCount() const override {
        int count = 0;
        if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &count) != 0) {
            return 0;
        }
        return count;
    }

    int inputCount() const override {
        int count = 0;
        if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0) {
            return 0;
        }
        return count;
    }

    QByteArray readAll(qsizetype maxBytes) override {
        QByteArray bytes;
        if (fd_ < 0) {
            return bytes;
        }
        char buffer[4096];
        while (bytes.size() < maxBytes) {
            const qsizetype want = qMin<qsizetype>(maxBytes - bytes.size(), sizeof buffer);
            const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(want));
            if (n > 0) {
                bytes.append(buffer, n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // nothing more waiting (EAGAIN), or the line is gone
            }
        }
        return bytes;
    }

    void clearInput() override {
        if (fd_ >= 0) {
            ::tcflush(fd_, TCIFLUSH);
        }
    }

    bool waitForInput(int timeoutMs) override {
        if (fd_ < 0) {
            SleepMs(timeoutMs);
            return false;
        }
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready > 0 && (p.revents & POLLIN)) {
            return true;
        }
        if (ready > 0) {
            // Hung up or failed: poll would return at once forever, so sleep instead.
            SleepMs(timeoutMs);
        }
        return false;
    }

    void waitForOutput(int timeoutMs) override {
        const int queued = outputQueueCount();
        if (queued <= 0) {
            return;
        }
        // No event tells that the queue is empty: sleep about as long as it takes to
        // send, 10 bits per byte, within [1, timeoutMs].
        const long estimateMs = static_cast<long>(queued) * 10 * 1000 / baudRate_ + 1;
        SleepMs(static_cast<int>(estimateMs < timeoutMs ? estimateMs : timeoutMs));
    }

  private:
    SerialError configure(int baudRate) {
        termios tio{};
        if (::tcgetattr(fd_, &tio) != 0) {
            return SerialError::CannotSetState;
        }
        ::cfmakeraw(&tio);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        const speed_t speed = SpeedConstant(baudRate);
        if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0 ||
            ::tcsetattr(fd_, TCSANOW, &tio) != 0) {
            return SerialError::CannotSetState;
        }
        baudRate_ = baudRate;
        return SerialError::None;
    }

    int fd_ = -1;
    bool setExclusive_ = false;  // this port set TIOCEXCL and clears it on close
    int baudRate_ = 115200;
};

}  // namespace

std::unique_ptr<SerialPort> MakePosixSerialPort() {
    return std::make_unique<PosixSerialPort>();
}

}  // namespace zimu
