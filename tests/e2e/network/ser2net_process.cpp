/*
 * Runs ser2net in the foreground for end-to-end tests, joining a loopback TCP port to a terminal
 * device, and stops it when the object goes away. The constructor picks a free port and writes a
 * YAML configuration into the object's own temporary directory. It then forks and execs ser2net
 * with its output going to a log file in that directory, and polls until either the child has
 * exited (problem_ then holds the log text) or the kernel's TCP table shows the port listening
 * (started_). The destructor sends SIGTERM and falls back to SIGKILL, and address() builds the
 * client URL from the same accepter kind and port.
 */
#include "ser2net_process.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace zimu::test {

namespace {

// How long the constructor polls, in 20 ms steps, for ser2net to listen before it gives up.
constexpr int kStartLimitMs = 5000;

// Listening on 127.0.0.1:port, read from the kernel's table rather than by connecting:
// a probe connection would open the line and leave ser2net closing it for a while.
bool Listens(int port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray local =
        QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // simplified() folds the leading and repeated spaces, so fields[1] is the local address
        // and fields[3] the state, where 0A means listening; the header line never matches.
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A") {
            return true;
        }
    }
    return false;
}

}  // namespace

int FreeLoopbackPort() {
    // Port 0 in the zeroed address lets the kernel choose one, and getsockname reads back its
    // choice; if socket, bind or getsockname fails, the result stays 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

Ser2netProcess::Ser2netProcess(Accepter accepter, const QString& linePath, int baudRate)
    : accepter_(accepter) {
    // Only /usr/sbin and /usr/bin are searched, not PATH.
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("ser2net"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    // On this and each later failure started_ stays false and problem_ says why; pid_ stays -1
    // unless the fork has already happened.
    if (program.isEmpty()) {
        problem_ = QStringLiteral("ser2net is not installed (scripts/install-deps installs it)");
        return;
    }
    port_ = FreeLoopbackPort();
    const QString accepterText = accepter == Accepter::Rfc2217
                                     ? QStringLiteral("telnet(rfc2217),tcp,127.0.0.1,%1")
                                     : QStringLiteral("tcp,127.0.0.1,%1");
    const QString config = dir_.filePath(QStringLiteral("ser2net.yaml"));
    const QString pidFile = dir_.filePath(QStringLiteral("ser2net.pid"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        problem_ = QStringLiteral("cannot write ") + config;
        return;
    }
    // QString::arg fills the lowest markers first: %1 becomes the accepter with its port already
    // inserted, %2 the line path, %3 the rate, giving for example "115200n81".
    file.write(QStringLiteral("%YAML 1.1\n---\n"
                              "connection: &bus\n"
                              "    accepter: %1\n"
                              "    connector: serialdev,%2,%3n81,local\n"
                              "    options:\n"
                              "      kickolduser: false\n")
                   .arg(accepterText.arg(port_), linePath, QString::number(baudRate))
                   .toUtf8());
    file.close();

    std::vector<std::string> argvText = {
        program.toStdString(), "-n", "-u", "-c", config.toStdString(), "-P", pidFile.toStdString()};
    // argv points into argvText's strings, so argvText must outlive execv; both are built before
    // the fork so the child only redirects output and execs.
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string logPath = dir_.filePath(QStringLiteral("ser2net.log")).toStdString();
    pid_ = ::fork();
    // In the child, stdout is reopened onto the log and stderr is duplicated onto it, so ser2net's
    // messages reach the file read back on early exit; if execv fails, _exit(127) ends the child
    // without running the parent's destructors.
    if (pid_ == 0) {
        if (FILE* log = std::freopen(logPath.c_str(), "w", stdout)) {
            ::dup2(::fileno(log), STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto giveUpAt =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        int status = 0;
        // The child already ended and is now reaped; pid_ = -1 keeps the destructor from
        // signalling that id.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            QFile log(QString::fromStdString(logPath));
            log.open(QIODevice::ReadOnly);
            problem_ = QStringLiteral("ser2net ended at once: ") + QString::fromUtf8(log.readAll());
            return;
        }
        // Checked after waitpid, so a process that started and died is reported with its log
        // rather than as a timeout.
        if (Listens(port_)) {
            started_ = true;
            return;
        }
        QThread::msleep(20);
    }
    // For example "ser2net did not listen on 40123 within 5000 ms"; pid_ stays set, so the
    // destructor still stops the process.
    problem_ =
        QStringLiteral("ser2net did not listen on %1 within %2 ms").arg(port_).arg(kStartLimitMs);
}

Ser2netProcess::~Ser2netProcess() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    // 100 rounds of 20 ms give about two seconds after SIGTERM; then SIGKILL and a blocking
    // waitpid so the child is reaped.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            return;
        }
        QThread::msleep(20);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

// Uses the same accepter choice as the written configuration, so the scheme matches what ser2net
// speaks on port_.
QString Ser2netProcess::address() const {
    return (accepter_ == Accepter::Rfc2217 ? QStringLiteral("rfc2217://127.0.0.1:%1")
                                           : QStringLiteral("tcp://127.0.0.1:%1"))
        .arg(port_);
}

}  // namespace zimu::test
