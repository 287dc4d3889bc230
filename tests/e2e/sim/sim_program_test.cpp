// zimu-sim as a program: its command line, its first line, its link, its log.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "sim_files.h"
#include "sim_line.h"
#include "sim_process.h"
#include "sim_test_util.h"

namespace zimu::test {
namespace {

// Result of one simulator run; status stays -1 and both texts stay empty when it did not end in
// time.
struct SimRun {
    int status = -1;
    QString out;
    QString err;
};

SimRun RunSim(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ZIMU_SIM_PATH), args);
    SimRun run;
    // A simulator still running after 5 s is killed and reported with status -1, so a test
    // expecting 1 or 2 fails instead of hanging.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(SimProgram, PrintsItsLinkAndRemovesItWhenStopped) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    const QFileInfo link(sim.devicePath());
    EXPECT_EQ(sim.devicePath(), sim.folder() + "/port");
    EXPECT_TRUE(link.isSymLink());
    // The link must point at a pseudo-terminal slave.
    EXPECT_TRUE(link.symLinkTarget().startsWith("/dev/pts/")) << link.symLinkTarget().toStdString();
    sim.stop();
    // exists follows the link, so it is also false for a dangling link; the isSymLink check that
    // follows proves the link itself is gone.
    EXPECT_FALSE(QFileInfo::exists(sim.devicePath()));
    EXPECT_FALSE(QFileInfo(sim.devicePath()).isSymLink());
    // The last log entry must be the stop event written as the simulator shuts down.
    EXPECT_EQ(SimLog(sim).last()["event"].toString(), "stop");
}

// Its first lines say how to point the window and zimu-cli at it.
TEST(SimProgram, FirstLinesSayHowToConnectTheProgramsToIt) {
    QTemporaryDir dir;
    const QString port = dir.filePath(QStringLiteral("port"));
    QProcess sim;
    sim.start(QStringLiteral(ZIMU_SIM_PATH), {QStringLiteral("--link"), port});
    ASSERT_TRUE(sim.waitForStarted(5000));
    QString err;
    // Reads stderr for at most 50 rounds of 100 ms, about 5 s, until the zimu-cli line shows.
    for (int i = 0; i < 50 && !err.contains(QStringLiteral("zimu-cli --device")); ++i) {
        sim.waitForReadyRead(100);
        err += QString::fromLocal8Bit(sim.readAllStandardError());
    }
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    // The window's line ends right after the path, while the zimu-cli line goes on after a space.
    EXPECT_TRUE(err.contains(QStringLiteral("zimu --device ") + port + u'\n')) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("zimu-cli --device ") + port + u' '))
        << err.toStdString();
}

TEST(SimProgram, ReplacesAStaleLink) {
    QTemporaryDir dir;
    const QString port = dir.filePath("port");
    // A link to a path that cannot exist is stale; the simulator must replace it and still answer
    // on it.
    ASSERT_TRUE(QFile::link("/nonexistent/stale", port));
    SimProcess sim({"--link", port});
    ASSERT_TRUE(sim.started());
    // The broadcast read-address frame is answered with the single byte 00 in the default setup.
    EXPECT_EQ(Ask(sim, "5A5BFF120000"), Hex("00"));
}

TEST(SimProgram, RefusesToReplaceAFileThatIsNotALink) {
    QTemporaryDir dir;
    const QString path = dir.filePath("precious");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    // --link on an ordinary file must fail with status 1 and leave its bytes untouched.
    const SimRun run = RunSim({"--link", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("is not a symbolic link")) << run.err.toStdString();
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("keep me"));
}

TEST(SimProgram, BadCommandLinesExitWithStatus2) {
    // Each case is a malformed value or an unknown option or argument; each must give status 2,
    // nothing on stdout and the usage text on stderr.
    const QList<QStringList> cases = {
        {"--devices", "300"},
        {"--devices", "1,x"},
        {"--baud", "12345"},
        {"--device", "5,baud=7"},
        {"--device", "5,colour=red"},
        {"--device", "5,silent=1"},
        {"--device", "5,ignore=0x10+zz"},
        {"--version", "0x100"},
        {"--close-after", "0"},
        {"--no-such-option"},
        {"stray"},
    };
    for (const QStringList& args : cases) {
        const SimRun run = RunSim(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Usage: zimu-sim")) << args.join(' ').toStdString();
    }
}

TEST(SimProgram, HelpDescribesTheDeviceItems) {
    const SimRun run = RunSim({"--help"});
    EXPECT_EQ(run.status, 0);
    // Only checks that each item's name appears on stdout, not its wording.
    for (const char* item : {"--devices LIST", "--device SPEC", "--pace", "--close-after N",
                             "wrong-reply=BYTE", "delivery=BYTE", "ignore=C+C", "delay=MS"}) {
        EXPECT_TRUE(run.out.contains(QLatin1String(item))) << item;
    }
}

TEST(SimProgram, LogTellsWhoTookAFrameAndWhyOthersDidNot) {
    // Device 1 with defaults, device 2 listening at 9600 while the line runs at 115200, and device
    // 3 with a fault that ignores command 0x12.
    SimProcess sim({"--devices", "1", "--device", "2,baud=9600", "--device", "3,ignore=0x12"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(Ask(sim, "5A5BFF120000"), Hex("01"));
    // The answers to these two frames are not checked; only their log entries are.
    Ask(sim, "5A5B07120000");
    Ask(sim, "5A5BFF1505010200");  // queue of device 2 only, sent at 115200

    const QList<QJsonObject> frames = SimLog(sim, "frame");
    // Exactly one frame entry per Ask, whether or not a device accepted it.
    ASSERT_EQ(frames.size(), 3);

    const QJsonObject& read = frames[0];
    EXPECT_EQ(read["bytes"].toString(), "5A5BFF120000");
    EXPECT_EQ(read["command"].toString(), "0x12");
    EXPECT_EQ(read["name"].toString(), "read address");
    EXPECT_EQ(read["baud"].toInt(), 115200);
    EXPECT_EQ(read["result"].toString(), "accepted");
    EXPECT_EQ(read["accepted_by"].toArray(), (QJsonArray{1}));
    // DeviceEntry indexes by bus position from 0: position 0 is device 1, position 1 device 2,
    // position 2 device 3.
    EXPECT_EQ(DeviceEntry(read, 0)["reply"].toString(), "01");
    EXPECT_EQ(DeviceEntry(read, 1)["result"].toString(), "ignored");
    EXPECT_EQ(DeviceEntry(read, 1)["reason"].toString(),
              "line speed 115200, device listens at 9600");
    EXPECT_EQ(DeviceEntry(read, 2)["reason"].toString(), "fault: ignores command 0x12");
    EXPECT_FALSE(read["time"].toString().isEmpty());

    const QJsonObject& elsewhere = frames[1];
    EXPECT_EQ(elsewhere["result"].toString(), "ignored");
    // No device accepted, and the frame's reason names both the address 7 and device 2's speed
    // mismatch.
    EXPECT_EQ(elsewhere["reason"].toString(),
              "addressed to 7; line speed 115200, device listens at 9600");

    const QJsonObject& queued = frames[2];
    EXPECT_EQ(queued["result"].toString(), "ignored");
    // The queue field lists 2, and the devices at positions 0 and 2 are logged as outside that
    // queue.
    EXPECT_EQ(queued["queue"].toArray(), (QJsonArray{2}));
    EXPECT_EQ(DeviceEntry(queued, 0)["reason"].toString(), "not in the queue 2");
    EXPECT_EQ(DeviceEntry(queued, 2)["reason"].toString(), "not in the queue 2");
}

TEST(SimProgram, StateIsRewrittenAfterEveryFrame) {
    SimProcess sim({"--devices", "1,2"});
    ASSERT_TRUE(sim.started());
    // Read before any frame: the frame counter is 0 and the line is marked open.
    QJsonObject state = SimState(sim);
    EXPECT_EQ(state["devices"].toArray().size(), 2);
    EXPECT_EQ(state["line"].toObject()["frames"].toInt(), 0);
    EXPECT_TRUE(state["line"].toObject()["open"].toBool());

    // A frame addressed to 2 is taken by the device at position 1 only; frames_accepted counts per
    // device.
    Ask(sim, "5A5B02120000");
    state = SimState(sim);
    EXPECT_EQ(state["line"].toObject()["frames"].toInt(), 1);
    EXPECT_EQ(state["line"].toObject()["baud"].toInt(), 115200);
    EXPECT_EQ(SimDevice(sim, 1)["last_frame"].toString(), "5A5B02120000");
    EXPECT_EQ(SimDevice(sim, 1)["last_command"].toString(), "0x12");
    EXPECT_EQ(SimDevice(sim, 1)["frames_accepted"].toInt(), 1);
    EXPECT_EQ(SimDevice(sim, 0)["frames_accepted"].toInt(), 0);
}

TEST(SimProgram, LineKeepsItsSpeedBetweenTheProgramsOpens) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    { SimLine line(sim.devicePath(), 9600); }
    const int fd = ::open(QFile::encodeName(sim.devicePath()).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));
}

// CPU time (user + system) of a process so far, in clock ticks.
long CpuTicks(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // Fields after the command name, which ends with the last ')': state is field 3,
    // utime field 14, stime field 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After lastIndexOf(')') + 2 the first field is state, field 3, so utime (field 14) is index
    // 11 and stime (field 15) index 12; taking the last ')' copes with one inside the command
    // name.
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
}

TEST(SimProgram, WaitsWithoutBurningTheProcessor) {
    // Device 3 answers after a 30 ms delay, so the simulator has a timed answer to wait for.
    SimProcess sim({"--devices", "1,2", "--device", "3,delay=30"});
    ASSERT_TRUE(sim.started());
    // All three devices answer the broadcast, three bytes in all.
    EXPECT_EQ(Ask(sim, "5A5BFF120000").size(), 3);
    {
        SimLine line(sim.devicePath(), 115200);
        // Leaves a frame half sent and closes the line, the state in which the simulator waits for
        // the rest.
        line.write(Hex("5A5BFF"));  // a frame left hanging, then the program goes away
    }
    const long before = CpuTicks(sim.pid());
    ASSERT_GE(before, 0);
    QThread::msleep(800);
    const long used = CpuTicks(sim.pid()) - before;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    // Ticks per second / 5 is 200 ms of processor time; at 100 ticks per second the limit is 20
    // ticks over the 800 ms sleep.
    EXPECT_LT(used, ticksPerSecond / 5) << "more than 200 ms of processor time in 800 ms";
}

}  // namespace
}  // namespace zimu::test
