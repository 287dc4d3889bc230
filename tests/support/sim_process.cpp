/*
 * Starts zimu-sim as a child process for one test and cleans up after it. The constructor makes a
 * temporary folder and fills in the --link, --log and --state options the caller left out. It then
 * forks and execs the simulator, with stdout on a pipe and stderr in a file, and takes the first
 * stdout line as the device path. logLines and state reread the files on every call. stop signals
 * the child and reaps it; the destructor calls stop, then removes the folder. MapSimAsCom1 writes
 * a program folder's port files so that COM1 points at the simulator's path.
 */
#include "sim_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zimu::test {

namespace {

// The start timeout bounds the wait for the first line. The stop timeout bounds each of stop's two
// waits, so stop can take about twice that.
constexpr int kStartTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 3000;

bool NamesOption(const QStringList& args, const QString& option) {
    for (const QString& arg : args) {
        // Matches "--log" and "--log=x", but not an option that merely begins with the same text,
        // such as "--logfile".
        if (arg == option || arg.startsWith(option + QLatin1Char('='))) {
            return true;
        }
    }
    return false;
}

QString OptionValue(const QStringList& args, const QString& option) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        // "--log x" gives the following argument, and "--log=x" gives the text after '='. A
        // trailing "--log" with nothing after it gives an empty string.
        if (args[i] == option && i + 1 < args.size()) {
            return args[i + 1];
        }
        if (args[i].startsWith(option + QLatin1Char('='))) {
            return args[i].mid(option.size() + 1);
        }
    }
    return {};
}

// Reads the child's first stdout line; empty when it exits or stays silent too long.
QString ReadFirstLine(int fd) {
    QByteArray text;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kStartTimeoutMs) {
        // Output can arrive split across reads; a complete line already buffered is returned
        // before polling again.
        const qsizetype newline = text.indexOf('\n');
        if (newline >= 0) {
            return QString::fromLocal8Bit(text.left(newline));
        }
        pollfd pfd{fd, POLLIN, 0};
        const int left = static_cast<int>(kStartTimeoutMs - timer.elapsed());
        // A floor of 1 ms keeps poll from receiving 0 or a negative timeout, which would mean
        // waiting forever, when time is nearly up.
        const int ready = ::poll(&pfd, 1, std::max(left, 1));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[512];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;  // the simulator exited before printing its path
        }
        text.append(buffer, count);
    }
    return {};
}

bool WaitForExit(pid_t pid, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // ECHILD means the child has already been reaped, which counts as exited.
        if (done == pid || (done < 0 && errno == ECHILD)) {
            return true;
        }
        if (timer.elapsed() >= timeoutMs) {
            return false;
        }
        ::poll(nullptr, 0, 10);
    }
}

}  // namespace

void MapSimAsCom1(const QString& programFolder, const SimProcess& sim, bool chooseIt) {
    const QDir folder(programFolder);
    // mkpath also succeeds when the folder already exists.
    if (!folder.mkpath(QStringLiteral("savefiles"))) {
        ADD_FAILURE() << "cannot make savefiles in " << programFolder.toStdString();
        return;
    }
    QFile ports(folder.filePath(QStringLiteral("savefiles/PORTS.TXT")));
    // WriteOnly truncates any earlier mapping; the file holds one line, "COM1=" followed by the
    // path, with no newline.
    if (!ports.open(QIODevice::WriteOnly) ||
        ports.write("COM1=" + QFile::encodeName(sim.devicePath())) < 0) {
        ADD_FAILURE() << "cannot write " << ports.fileName().toStdString();
    }
    if (!chooseIt) {
        return;
    }
    QFile com(folder.filePath(QStringLiteral("savefiles/COM.TXT")));
    if (!com.open(QIODevice::WriteOnly) || com.write("1") != 1) {
        ADD_FAILURE() << "cannot write " << com.fileName().toStdString();
    }
}

SimProcess::SimProcess(const QStringList& args) {
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
    char pattern[] = "/tmp/zimu-sim-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "SimProcess: mkdtemp: %s\n", std::strerror(errno));
        return;
    }
    folder_ = QString::fromLocal8Bit(pattern);

    QStringList full = args;
    // With --data-dir the simulator places what its options do not name itself.
    const QString dataDir = OptionValue(args, QStringLiteral("--data-dir"));
    // A named option keeps the caller's value. Otherwise, with --data-dir, the file is expected
    // under the simulator's own name in that folder, and no option is added. Otherwise the option
    // is appended with a path in the temporary folder. With no args at all, this adds --link,
    // --log and --state for port, log.jsonl and state.json.
    const auto place = [&](const QString& option, const QString& name, const QString& inDataDir) {
        if (NamesOption(args, option)) {
            return OptionValue(full, option);
        }
        if (!dataDir.isEmpty()) {
            return QDir(dataDir).filePath(inDataDir);
        }
        full << option << folder_ + u'/' + name;
        return folder_ + u'/' + name;
    };
    // The --link path is not stored; devicePath_ comes from the line the child prints.
    place(QStringLiteral("--link"), QStringLiteral("port"), QStringLiteral("zimu-sim.tty"));
    logPath_ =
        place(QStringLiteral("--log"), QStringLiteral("log.jsonl"), QStringLiteral("zimu-sim.log"));
    statePath_ = place(QStringLiteral("--state"), QStringLiteral("state.json"),
                       QStringLiteral("zimu-sim-state.json"));
    const QString errorPath = folder_ + QStringLiteral("/stderr.txt");

    // Everything the child needs is built before fork: after it only system calls run.
    std::vector<std::string> argvText;
    argvText.emplace_back(ZIMU_SIM_PATH);
    for (const QString& arg : full) {
        argvText.push_back(arg.toLocal8Bit().toStdString());
    }
    // The argv pointers point into argvText's strings, which stay alive in this scope through the
    // fork and the exec.
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const QByteArray errorFile = QFile::encodeName(errorPath);

    int out[2];
    // Both ends are close-on-exec. The dup2 onto stdout gives a descriptor without that flag, so
    // only the child's stdout survives the exec.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "SimProcess: pipe: %s\n", std::strerror(errno));
        return;
    }
    // Taken before fork, so the child can tell whether this process is still its parent.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::fprintf(stderr, "SimProcess: fork: %s\n", std::strerror(errno));
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    if (pid == 0) {
        // A test that crashes must not leave its simulator behind.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, the child has been reparented and would
        // never get the signal, so it exits instead.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(out[1], STDOUT_FILENO);
        // stderr goes to a file, so a failed start can print what the simulator said.
        const int err = ::open(errorFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // pid_ is set before waiting for the line, so stop can end a child that never prints its path.
    pid_ = pid;
    const QString path = ReadFirstLine(out[0]);
    ::close(out[0]);
    // With no path, devicePath_ stays empty, so started() is false even though a process was
    // forked.
    if (path.isEmpty()) {
        QFile errors(errorPath);
        const QByteArray said = errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
        std::fprintf(stderr, "SimProcess: zimu-sim did not print its path within %d ms: %s\n",
                     kStartTimeoutMs, said.constData());
        stop();
        return;
    }
    devicePath_ = path;
}

SimProcess::~SimProcess() {
    stop();
    if (!folder_.isEmpty()) {
        QDir(folder_).removeRecursively();
    }
}

void SimProcess::stop() {
    // Returns at once when nothing was started or the child was already stopped, so the
    // destructor's call after an explicit stop does nothing.
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    // SIGTERM first; SIGKILL only when the child has not exited within the stop timeout.
    if (!WaitForExit(pid_, kStopTimeoutMs)) {
        ::kill(pid_, SIGKILL);
        WaitForExit(pid_, kStopTimeoutMs);
    }
    // Reset even if the second wait also timed out, so that process is never signalled again.
    pid_ = -1;
}

QStringList SimProcess::logLines() const {
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Blank pieces are dropped, including the empty one after a final newline.
        if (!line.trimmed().isEmpty()) {
            lines.append(QString::fromUtf8(line));
        }
    }
    return lines;
}

QString SimProcess::state() const {
    QFile file(statePath_);
    // A missing state file gives an empty string, which SimState turns into an empty object.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace zimu::test
