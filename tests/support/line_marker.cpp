/*
 * Finds where a line's traffic "so far" ends by writing kLineMarker from the program's side and
 * waiting for it to show up. BytesBeforeMarker reads the pty until the marker arrives and returns
 * what came before it. SimEntriesBeforeMarker polls the simulator's log until the marker frame is
 * logged, returns the earlier entries (leaving out start entries), and drains the devices' answers
 * to the marker. BusEntriesBeforeMarker and SimFramesBeforeMarker build on it by parsing those
 * lines and picking their bytes. ProgramSide opens the line and restores its terminal settings
 * when it goes.
 */
#include "line_marker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "pty_pair.h"
#include "sim_files.h"
#include "sim_process.h"
#include "termios_speed.h"

namespace zimu::test {

namespace {

// The program's side of a line, opened only to put the marker behind its writes.
class ProgramSide {
  public:
    // O_NONBLOCK keeps writes and reads from hanging. saved_ records whether the settings could be
    // read, so the destructor restores them only then.
    explicit ProgramSide(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        fd_ = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            ADD_FAILURE() << "cannot open " << name.constData() << ": " << std::strerror(errno);
            return;
        }
        saved_ = ::tcgetattr(fd_, &before_) == 0;
    }
    ~ProgramSide() {
        if (fd_ < 0) {
            return;
        }
        if (saved_) {
            ::tcsetattr(fd_, TCSANOW, &before_);
        }
        ::close(fd_);
    }
    ProgramSide(const ProgramSide&) = delete;
    ProgramSide& operator=(const ProgramSide&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Raw mode, built from the saved settings, at the given speed. CLOCAL ignores the modem lines
    // and CREAD enables receiving.
    void setRawAt(int baud) {
        termios tio = before_;
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&tio, TermiosSpeed(baud));
        ::cfsetospeed(&tio, TermiosSpeed(baud));
        if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
            ADD_FAILURE() << "tcsetattr: " << std::strerror(errno);
        }
    }

    // Retries for up to 2000 ms in total: a short write continues from where it stopped. EAGAIN,
    // EINTR or a zero write waits up to 10 ms for room, and any other error gives up.
    void write(const QByteArray& bytes) {
        qsizetype done = 0;
        QElapsedTimer timer;
        timer.start();
        while (done < bytes.size() && timer.elapsed() < 2000) {
            const ssize_t n =
                ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n > 0) {
                done += n;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                break;
            } else {
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, 10);
            }
        }
        if (done < bytes.size()) {
            ADD_FAILURE() << "the marker did not go out: " << std::strerror(errno);
        }
    }

    // Reads and drops count answer bytes (or what comes within timeoutMs) and anything
    // else waiting, so that the next transaction starts clean.
    void drop(qsizetype count, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        // A short read subtracts what it got; for example, two devices replying 4 bytes each leave
        // 8 to drop. tcflush then discards anything left after the count or the timeout.
        while (count > 0 && timer.elapsed() < timeoutMs) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            count -= n > 0 ? n : 0;
        }
        ::tcflush(fd_, TCIFLUSH);
    }

  private:
    int fd_ = -1;
    termios before_{};
    bool saved_ = false;
};

// A frame entry whose bytes field equals the marker as upper-case hex.
bool IsMarker(const QJsonObject& entry) {
    return entry.value(QStringLiteral("event")).toString() == QStringLiteral("frame") &&
           entry.value(QStringLiteral("bytes")).toString() ==
               QString::fromLatin1(kLineMarker.toHex().toUpper());
}

// The answer bytes the devices gave to a logged frame.
qsizetype AnswerLength(const QJsonObject& entry) {
    qsizetype length = 0;
    for (const QJsonValue device : entry.value(QStringLiteral("devices")).toArray()) {
        length += device.toObject().value(QStringLiteral("reply")).toString().size() / 2;
    }
    return length;
}

}  // namespace

QByteArray BytesBeforeMarker(PtyPair& pty, int timeoutMs) {
    {
        ProgramSide side(pty.slavePath());
        if (!side.isOpen()) {
            return {};
        }
        side.setRawAt(115200);
        side.write(kLineMarker);
    }
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    // On timeout, everything read so far is returned along with a failure.
    while (!bytes.contains(kLineMarker) && timer.elapsed() < timeoutMs) {
        bytes += pty.read(1, 20);
    }
    const qsizetype at = bytes.indexOf(kLineMarker);
    if (at < 0) {
        ADD_FAILURE() << "the marker did not come through; got " << bytes.toHex().constData();
        return bytes;
    }
    // The marker itself and anything after it are dropped.
    return bytes.left(at);
}

QStringList SimEntriesBeforeMarker(const SimProcess& sim, int baud, int timeoutMs) {
    ProgramSide side(sim.devicePath());
    if (!side.isOpen()) {
        return {};
    }
    side.setRawAt(baud);
    side.write(kLineMarker);
    QElapsedTimer timer;
    timer.start();
    // Each pass builds a fresh list, so entries are never collected twice across passes. Between
    // passes it waits 10 ms.
    while (true) {
        QStringList before;
        for (const QString& line : sim.logLines()) {
            const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
            if (IsMarker(entry)) {
                // Drops the answers the devices gave to the marker, so they do not show up in the
                // program's next transaction.
                side.drop(AnswerLength(entry), timeoutMs);
                return before;
            }
            if (entry.value(QStringLiteral("event")).toString() != QStringLiteral("start")) {
                before << line;
            }
        }
        if (timer.elapsed() >= timeoutMs) {
            ADD_FAILURE() << "the marker was not logged; the log holds:\n"
                          << sim.logLines().join(u'\n').toStdString();
            return before;
        }
        ::poll(nullptr, 0, 10);
    }
}

QList<QJsonObject> BusEntriesBeforeMarker(const SimProcess& sim) {
    QList<QJsonObject> entries;
    for (const QString& line : SimEntriesBeforeMarker(sim)) {
        entries << QJsonDocument::fromJson(line.toUtf8()).object();
    }
    return entries;
}

QStringList SimFramesBeforeMarker(const SimProcess& sim) {
    QStringList frames;
    for (const QJsonObject& entry : BusEntriesBeforeMarker(sim)) {
        frames << entry.value(QStringLiteral("bytes")).toString();
    }
    return frames;
}

// The first device object in the list SimDevices returns.
QJsonObject FirstSimDevice(const SimProcess& sim) {
    return SimDevices(sim).first().toObject();
}

}  // namespace zimu::test
