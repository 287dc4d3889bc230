/*
 * Drives the POSIX SerialPort, both directly and through SerialLink, against pseudo-terminals from
 * PtyPair. It checks which SerialError and operator message each failed open gives, and that a
 * port stays exclusive against flock or TIOCEXCL holders, other users and a second open in this
 * process. It also checks that stale input is dropped on open, that the line is raw 8N1, and that
 * a write fails once the master is gone. Child runs a body in a forked process so another program,
 * or user 65534, can hold or try the port; the cases that call setuid need to run as root.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "link/serial_link.h"
#include "pty_pair.h"
#include "recording_operator.h"

namespace zimu {
namespace {

// Runs body in a child process; body's result travels back through a pipe.
// While the child waits for release(), whatever it opened stays open.
class Child {
  public:
    // The body runs only in the child and must return an int; in the parent the constructor
    // returns right after the fork without waiting.
    template <typename Body>
    explicit Child(Body body) {
        // result carries the body's int back to the parent. Nothing is ever written to hold: the
        // child just blocks reading it until the parent closes its end.
        int result[2];
        int hold[2];
        if (::pipe(result) != 0 || ::pipe(hold) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(result[0]);
            ::close(hold[1]);
            const int value = body();
            ::write(result[1], &value, sizeof value);
            // The child waits here with whatever the body opened or locked still held, until
            // release closes holdFd_ and the read sees end of file.
            char c;
            ::read(hold[0], &c, 1);  // returns when the parent releases us
            ::_exit(0);
        }
        ::close(result[1]);
        ::close(hold[0]);
        resultFd_ = result[0];
        holdFd_ = hold[1];
    }
    // Reaping on destruction means a Child declared inside a loop body is gone by the end of each
    // iteration.
    ~Child() { release(); }

    // Blocks until the body has returned, so a holder already has the port before the test goes
    // on. A short read means the child ended without writing, and the result is then -1.
    int result() {
        int value = -1;
        if (::read(resultFd_, &value, sizeof value) != sizeof value) {
            ADD_FAILURE() << "child gave no result";
        }
        return value;
    }
    // Closing holdFd_ first lets the child leave its read, then waitpid reaps it; resetting pid_
    // makes a second call do nothing.
    void release() {
        if (pid_ > 0) {
            ::close(holdFd_);
            ::close(resultFd_);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int resultFd_ = -1;
    int holdFd_ = -1;
};

class PosixSerialPortTest : public ::testing::Test {
  protected:
    // pty_ and op_ are declared before link_, so both already exist when link_ takes op_ and the
    // body reads the slave path.
    PosixSerialPortTest() : link_(MakePosixSerialPort(), op_) {
        link_.setPortMap(PortMap::fromLines({"COM5=" + pty_.slavePath()}));
        link_.setPortNumber(5);
        // Every error the link reports is kept, so tests can check its numeric value.
        link_.setSerialErrorHandler([this](SerialError e) { handled_.push_back(e); });
    }

    test::PtyPair pty_;
    test::RecordingOperator op_;
    SerialLink link_;
    std::vector<SerialError> handled_;
};

TEST_F(PosixSerialPortTest, MissingDeviceIsNoSuchPort) {
    link_.setPortMap(PortMap::fromLines({"COM5=/dev/zimu-no-such-port"}));
    EXPECT_EQ(link_.OpenPort(), SerialError::NoSuchPort);
    EXPECT_EQ(static_cast<int>(handled_.at(0)), 8002);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("该串口不存在！")});
    EXPECT_EQ(op_.shown.at(0).title, QStringLiteral("警告！"));
    EXPECT_FALSE(link_.isOpen());
}

// Root passes another program's TIOCEXCL, so the link must see the flag itself; and
// whoever asks, the holder keeps its protection.
TEST_F(PosixSerialPortTest, PortHeldByAnotherProgramIsInUseForAnyUserAndKeepsItsFlag) {
    enum class Holder { LockOnly, ExclusiveFlagOnly, AnotherZimu };
    struct Case {
        const char* name;
        Holder holder;
        // Whether the observer must see TIOCEXCL set while the port is held; flock alone leaves it
        // clear.
        int flagWhileHeld;
    };
    const Case cases[] = {
        {"flock only", Holder::LockOnly, 0},
        {"TIOCEXCL only", Holder::ExclusiveFlagOnly, 1},
        {"another zimu", Holder::AnotherZimu, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PtyPair held;  // a fresh terminal: a flag left by one case must not leak
        const QByteArray path = held.slavePath().toLocal8Bit();
        // With the port open to everyone, the ordinary user below is refused because the port is
        // held, not for lack of permission.
        ASSERT_EQ(::chmod(path.constData(), 0666), 0);
        // Opened before anyone holds the terminal, to read its exclusive flag afterwards.
        const int observer = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(observer, 0);
        const Holder kind = c.holder;
        Child holder([path, kind] {
            if (kind == Holder::AnotherZimu) {
                // release gives up ownership so no destructor closes the port while the child
                // waits, and the port stays held until the child exits.
                return static_cast<int>(
                    MakePosixSerialPort().release()->open(QString::fromLocal8Bit(path), 9600));
            }
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (fd < 0) {
                return -1;
            }
            // Either call returns 0 on success. fd is never closed, so the lock or the flag lasts
            // until the child exits.
            return kind == Holder::LockOnly ? ::flock(fd, LOCK_EX | LOCK_NB)
                                            : ::ioctl(fd, TIOCEXCL);  // fd stays open
        });
        ASSERT_EQ(holder.result(), 0);

        // This process (root here), through the link with its message.
        SerialLink root(MakePosixSerialPort(), op_);
        root.setPortMap(PortMap::fromLines({"COM5=" + held.slavePath()}));
        root.setPortNumber(5);
        op_.clear();
        EXPECT_EQ(root.OpenPort(), SerialError::PortInUse);
        EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("串口COM5已被其它程序占用")});
        EXPECT_FALSE(root.isOpen());

        // An ordinary user.
        Child stranger([path] {
            // Drops to user 65534 only when running as root; an ordinary runner tries the open as
            // itself.
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                return -1;
            }
            return static_cast<int>(
                MakePosixSerialPort()->open(QString::fromLocal8Bit(path), 9600));
        });
        // The child returns the open's SerialError as an int, and every holder kind must give
        // 8005.
        EXPECT_EQ(stranger.result(), 8005);

        int flag = -1;
        // Read after both refused opens, so neither failed open may alter the holder's flag.
        EXPECT_EQ(::ioctl(observer, TIOCGEXCL, &flag), 0);
        EXPECT_EQ(flag, c.flagWhileHeld) << "the holder's exclusive flag was changed";
        ::close(observer);
    }
}

// A second port object in the same process is refused while the first is open, and the two can
// take turns after each close.
TEST_F(PosixSerialPortTest, SecondOpenInThisProcessIsInUseToo) {
    auto first = MakePosixSerialPort();
    ASSERT_EQ(first->open(pty_.slavePath(), 115200), SerialError::None);
    auto second = MakePosixSerialPort();
    EXPECT_EQ(second->open(pty_.slavePath(), 115200), SerialError::PortInUse);
    first->close();
    EXPECT_EQ(second->open(pty_.slavePath(), 115200), SerialError::None);
    second->close();
    EXPECT_EQ(first->open(pty_.slavePath(), 115200), SerialError::None);
}

TEST_F(PosixSerialPortTest, ExclusiveFlagIsSetWhileOpenAndClearedOnClose) {
    // Users other than root get EBUSY from a terminal left exclusive, so close must clear it.
    const int observer = ::open(pty_.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(observer, 0);
    int exclusive = -1;
    auto port = MakePosixSerialPort();
    ASSERT_EQ(port->open(pty_.slavePath(), 115200), SerialError::None);
    ASSERT_EQ(::ioctl(observer, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    port->close();
    ASSERT_EQ(::ioctl(observer, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(observer);
}

TEST_F(PosixSerialPortTest, UserWithoutAccessGetsPermissionDenied) {
    const QByteArray path = pty_.slavePath().toLocal8Bit();
    // With group and other bits removed, and all supplementary groups dropped in the child, user
    // 65534 has no access.
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    Child stranger([&path] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            return -1;
        }
        return static_cast<int>(MakePosixSerialPort()->open(QString::fromLocal8Bit(path), 9600));
    });
    EXPECT_EQ(stranger.result(), static_cast<int>(SerialError::PermissionDenied));
}

TEST_F(PosixSerialPortTest, PathThatIsNoTerminalIsNamedAsNotASerialPort) {
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/plain";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString fifo = tmp.path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);  // no writer: must not block

    // A regular file, a directory, /dev/null and a FIFO: each can be named as a device, but none
    // is a terminal.
    for (const QString& path : {file, tmp.path(), QStringLiteral("/dev/null"), fifo}) {
        SCOPED_TRACE(path.toStdString());
        op_.clear();
        handled_.clear();
        // The link opens this path rather than COM5's slave, as the messages below confirm.
        link_.setDevicePath(path);
        EXPECT_EQ(link_.OpenPort(), SerialError::NotASerialPort);
        EXPECT_EQ(static_cast<int>(handled_.at(0)), 8103);
        EXPECT_EQ(op_.messages(), QStringList{path + QStringLiteral(" 不是串口设备")});
        EXPECT_FALSE(link_.isOpen());
    }
}

TEST_F(PosixSerialPortTest, InputWaitingBeforeTheOpenIsDiscarded) {
    // A late answer to an earlier transaction, already in the terminal.
    pty_.write(QByteArray::fromHex("88"));
    // Gives the byte time to reach the slave's input, so the open has something to discard.
    PauseMs(50);
    ASSERT_EQ(link_.OpenPort(), SerialError::None);
    EXPECT_EQ(link_.InBufferCount(), 0);
    pty_.write(QByteArray::fromHex("05"));
    EXPECT_EQ(link_.WaitReply(1, 1000), QByteArray::fromHex("05"));
    link_.ClosePort();
}

TEST_F(PosixSerialPortTest, LineIsRaw8N1WithoutFlowControl) {
    ASSERT_TRUE(link_.setLineSettings("9600,N,8,1"));
    ASSERT_EQ(link_.OpenPort(), SerialError::None);
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty_.masterFd(), &tio), 0);  // the master reports the slave's settings
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B9600));
    // Eight data bits, no parity, one stop bit, no hardware flow control, receiver enabled and
    // modem lines ignored.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    // Input has no software flow control, CR translation or bit stripping, there is no canonical
    // mode, echo or signal keys, and output is unprocessed, so bytes pass through unchanged.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);

    // Changing the rate on an open port takes effect on the terminal at once.
    ASSERT_TRUE(link_.setBaudRate(57600));
    ASSERT_EQ(::tcgetattr(pty_.masterFd(), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B57600));
    link_.ClosePort();
}

// Closing the only master descriptor hangs up the slave, so the port's next write must report
// WriteFailed.
TEST(PosixSerialPort, WriteAfterTheLineIsGoneFails) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    auto port = MakePosixSerialPort();
    ASSERT_EQ(port->open(QString::fromLocal8Bit(::ptsname(master)), 115200), SerialError::None);
    ::close(master);
    EXPECT_EQ(port->write(QByteArray("x")), SerialError::WriteFailed);
}

}  // namespace
}  // namespace zimu
