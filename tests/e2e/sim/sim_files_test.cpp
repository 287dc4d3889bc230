// zimu-sim's files and its TCP listener: the --data-dir folder a program folder of zimu
// can share, files that are never written through a link, and clients of --listen
// after a program has used the line directly.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli_process.h"
#include "sim_files.h"
#include "sim_process.h"
#include "sim_test_util.h"

namespace zimu::test {
namespace {

QByteArray BytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

struct SimRun {
    int status = -1;
    QString err;
};

// A simulator that is expected to stop at once, on its own.
SimRun RunSimToItsEnd(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ZIMU_SIM_PATH), args);
    SimRun run;
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(SimFiles, DataDirIsCreatedAndHoldsTheLinkLogStateAndScreens) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("not/yet/there"));
    SimProcess sim({QStringLiteral("--data-dir"), folder});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.devicePath(), folder + QStringLiteral("/zimu-sim.tty"));
    EXPECT_TRUE(QFileInfo(sim.devicePath()).isSymLink());

    // The programs on the same folder find the line through it.
    const CliResult version =
        RunCli({QStringLiteral("--data-dir"), folder, QStringLiteral("--device"), sim.devicePath(),
                QStringLiteral("send"), QStringLiteral("5A5BFF100102"), QStringLiteral("--reply"),
                QStringLiteral("1")});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("12\n"));
    EXPECT_EQ(WaitForSimFrames(sim, 1).size(), 1);
    EXPECT_EQ(sim.logPath(), folder + QStringLiteral("/zimu-sim.log"));
    EXPECT_EQ(SimDevices(sim).size(), 1);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/zimu-sim-state.json")).isFile());
    const QString screen = folder + QStringLiteral("/zimu-sim-screen/dev0.png");
    EXPECT_TRUE(WaitForSim([&] { return QFileInfo(screen).isFile(); }, [](bool b) { return b; }));

    // A file where the folder should be is refused by name.
    const QString file = dir.filePath(QStringLiteral("a-file"));
    Write(file, "keep");
    const SimRun refused = RunSimToItsEnd({QStringLiteral("--data-dir"), file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("zimu-sim: --data-dir ") + file +
                                     QStringLiteral(" is not a folder\n")))
        << refused.err.toStdString();
    EXPECT_EQ(BytesOf(file), QByteArray("keep"));
}

// The state and the log at a link are new files beside it; what the links pointed at
// keeps its bytes and its mode. A FIFO in their place is refused and stays a FIFO.
TEST(SimFiles, StateAndLogAreNeverWrittenThroughALink) {
    QTemporaryDir dir;
    const QString keptState = dir.filePath(QStringLiteral("kept-state.json"));
    const QString keptLog = dir.filePath(QStringLiteral("kept.log"));
    Write(keptState, "kept state");
    Write(keptLog, "kept log");
    ASSERT_EQ(::chmod(QFile::encodeName(keptState).constData(), 0444), 0);
    const QString state = dir.filePath(QStringLiteral("state.json"));
    const QString log = dir.filePath(QStringLiteral("log.jsonl"));
    ASSERT_TRUE(QFile::link(keptState, state));
    ASSERT_TRUE(QFile::link(keptLog, log));
    {
        SimProcess sim({QStringLiteral("--state"), state, QStringLiteral("--log"), log});
        ASSERT_TRUE(sim.started());
        EXPECT_EQ(Ask(sim, "5A5BFF100102"), Hex("12"));
        EXPECT_EQ(WaitForSimFrames(sim, 1).size(), 1);
        EXPECT_TRUE(WaitForSimState(sim, [](const QJsonObject& s) { return !s.isEmpty(); }));
    }
    EXPECT_FALSE(QFileInfo(state).isSymLink());
    EXPECT_FALSE(QFileInfo(log).isSymLink());
    EXPECT_TRUE(BytesOf(log).contains("5A5BFF100102"));
    EXPECT_EQ(BytesOf(keptState), QByteArray("kept state"));
    EXPECT_EQ(BytesOf(keptLog), QByteArray("kept log"));
    EXPECT_EQ(QFileInfo(keptState).permissions() & QFileDevice::WriteOwner, 0);

    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const SimRun refused = RunSimToItsEnd({QStringLiteral("--log"), fifo});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("cannot write the log: ") + fifo +
                                     QStringLiteral(" is a FIFO, not a file: it is not replaced")))
        << refused.err.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "no free loopback port";
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// One TCP client of the listener, as a network program holds its connection.
class TcpClient {
  public:
    explicit TcpClient(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~TcpClient() { ::close(fd_); }
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;
    bool connected() const { return connected_; }

    // Sends the frame and reads what comes back within timeoutMs; "<closed>" when the
    // listener closed the connection.
    QByteArray ask(const QByteArray& frame, int timeoutMs = 1000) {
        if (::send(fd_, frame.constData(), static_cast<size_t>(frame.size()), MSG_NOSIGNAL) !=
            frame.size()) {
            return "<closed>";
        }
        pollfd in{fd_, POLLIN, 0};
        if (::poll(&in, 1, timeoutMs) <= 0) {
            return {};
        }
        char buffer[64];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        return n > 0 ? QByteArray(buffer, n) : QByteArray("<closed>");
    }

  private:
    int fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool connected_ = false;
};

// zimu opens the terminal itself and leaves it with min = 0, where a read that finds
// nothing returns 0 bytes: the listener must not take that for the line's end.
TEST(SimFiles, ListenKeepsItsClientsAfterAProgramUsedTheLineDirectly) {
    const int port = FreeLoopbackPort();
    SimProcess sim({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(sim.started());
    const QStringList version = {QStringLiteral("send"), QStringLiteral("5A5BFF100102"),
                                 QStringLiteral("--reply"), QStringLiteral("1")};
    const CliResult direct =
        RunCli(QStringList{QStringLiteral("--device"), sim.devicePath()} + version);
    ASSERT_EQ(direct.exitCode, 0) << direct.err.toStdString();
    ASSERT_EQ(direct.out, QStringLiteral("12\n"));

    {
        TcpClient client(port);
        ASSERT_TRUE(client.connected());
        for (int question = 1; question <= 3; ++question) {
            EXPECT_EQ(client.ask(Hex("5A5BFF100102")), Hex("12")) << "question " << question;
        }
    }
    // Each connection in turn, zimu-cli's own among them.
    for (int run = 1; run <= 2; ++run) {
        const CliResult viaTcp =
            RunCli(QStringList{QStringLiteral("--device"),
                               QStringLiteral("tcp://127.0.0.1:%1").arg(port)} +
                   version);
        EXPECT_EQ(viaTcp.exitCode, 0) << viaTcp.err.toStdString();
        EXPECT_EQ(viaTcp.out, QStringLiteral("12\n")) << "run " << run;
    }
    EXPECT_EQ(WaitForSimFrames(sim, 6).size(), 6);
}

}  // namespace
}  // namespace zimu::test
