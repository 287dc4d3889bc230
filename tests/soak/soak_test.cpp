// The soak: zimu-cli drives two paced zimu-sim buses for SOAK_MINUTES with every
// operation, while faults come and go on one of them. Bus A (devices 1, 2, 3) runs
// the whole time without faults: every operation there succeeds, and its memory and
// descriptors stay flat. Bus B (devices 5, 6) restarts every round with the next
// fault on device 5 (or on its line). Every result must agree with the log: no
// success without the frames taken whole, no failure without a fault to show for it.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include "cli_process.h"
#include "soak_bus.h"

namespace zimu {
namespace {

using test::CliResult;
using test::Receipt;
using test::SoakBus;

// One operation: zimu-cli's words and what it puts on the line.
struct Operation {
    // Used only in failure messages and the round log.
    QString name;
    QStringList args;  // after --data-dir and --device
    QString command;   // the frame that carries it ("0x22")
    int address = -1;  // the device meant; -1 any
    // The budget passed to RunCli for this run; the font download raises it to 120000.
    int timeoutMs = 60000;
};

// One configuration of bus B's simulator for a round, where simArgs is the whole argument list.
// failsDevice5 sets mustSucceed for every operation on bus B that round, on device 6 as well as on
// device 5.
struct Fault {
    QString name;
    QStringList simArgs;
    bool failsDevice5 = false;  // operations on device 5 can fail for it
    // Passed on to ReceiptOf, so that an altered answer can count as fault evidence.
    bool wrongReply = false;
};

// Seven configurations, taken in turn by round % 7, so "none" comes on rounds 0, 7, 14 and so on.
// Each starts from base (paced, devices 5 and 6), and the rest of its arguments add the fault.
QList<Fault> Faults() {
    const QStringList base = {QStringLiteral("--pace"), QStringLiteral("--devices"),
                              QStringLiteral("5,6")};
    return {
        {QStringLiteral("none"), base, false, false},
        {QStringLiteral("silent device"), base + QStringList{"--device", "5,silent"}, true, false},
        {QStringLiteral("delay within time-outs"), base + QStringList{"--device", "5,delay=40"},
         false, false},
        {QStringLiteral("delay beyond the delivery check"),
         base + QStringList{"--device", "5,delay=400"}, true, false},
        {QStringLiteral("wrong reply"), base + QStringList{"--device", "5,wrong-reply=0x06"}, true,
         true},
        {QStringLiteral("device falls silent mid-way"),
         base + QStringList{"--device", "5,stop-after=6"}, true, false},
        {QStringLiteral("closed line"), base + QStringList{"--close-after", "700"}, true, false},
    };
}

// Writes each decimal digit of n as a Chinese numeral, so the captions carry different text each
// round. For example, 12 becomes "12", which gives digitValue 1 and 2 and so "一二". It is called
// only with round counts, which start at 0.
QString Digits(int n) {
    static const QString chinese = QStringLiteral("零一二三四五六七八九");
    QString text;
    for (QChar c : QString::number(n)) {
        text += chinese[c.digitValue()];
    }
    return text;
}

class Soak : public ::testing::Test {
  protected:
    // Skips the test when SOAK_MINUTES is unset. A value that does not parse gives 0.0 and fails
    // the ASSERT_GT. "0.5" soaks for 30 seconds.
    void SetUp() override {
        const QByteArray minutes = qgetenv("SOAK_MINUTES");
        if (minutes.isEmpty()) {
            GTEST_SKIP() << "SOAK_MINUTES is not set (make soak sets it)";
        }
        minutes_ = minutes.toDouble();
        ASSERT_GT(minutes_, 0.0);
        // Every temporary file of the simulators and zimu-cli goes to a folder of our own.
        ASSERT_TRUE(tmp_.isValid());
        // Set before any simulator or zimu-cli starts, so every child inherits it. The final
        // emptiness check on tmp_ depends on this.
        qputenv("TMPDIR", tmp_.path().toUtf8());
        // Qt makes a runtime folder in TMPDIR when a session has none; a session has one.
        ASSERT_TRUE(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        ASSERT_TRUE(folderA_.isValid());
        ASSERT_TRUE(folderB_.isValid());
        // A 96×40 checkerboard of 8-pixel squares: a pixel is black when x/8 + y/8 is even. For
        // example, (0,0) is black and (8,0) is white, which gives 12 columns by 5 rows of squares.
        QImage picture(96, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 96; ++x) {
                if ((x / 8 + y / 8) % 2 == 0) {
                    picture.setPixel(x, y, qRgb(0, 0, 0));
                }
            }
        }
        picturePath_ = folderA_.filePath(QStringLiteral("checker.png"));
        ASSERT_TRUE(picture.save(picturePath_));
        // The font file lives in folder A but is sent only on bus B, by its path.
        fontPath_ = folderA_.filePath(QStringLiteral("font.bin"));
        QFile font(fontPath_);
        ASSERT_TRUE(font.open(QIODevice::WriteOnly));
        font.write(QByteArray(17808, '\x5A'));
    }

    // Every run names the bus's line with --device and uses the QuickNotices build.
    CliResult cli(const QString& folder, const SoakBus& bus, const QStringList& args,
                  int timeoutMs) const {
        return test::RunCli(QStringList{QStringLiteral("--data-dir"), folder,
                                        QStringLiteral("--device"), bus.sim().devicePath()} +
                                args,
                            timeoutMs, test::CliBuild::QuickNotices);
    }

    // Runs one operation and holds its result against the bus's log.
    void check(SoakBus& bus, const QString& folder, const Operation& op, const Fault& fault,
               bool mustSucceed) {
        // The CLI runs first, and then newEntries takes what reached the line since the previous
        // check. Because each check drains the log, the entries belong to this operation alone.
        const CliResult result = cli(folder, bus, op.args, op.timeoutMs);
        const QList<QJsonObject> entries = bus.newEntries();
        const Receipt receipt = test::ReceiptOf(entries, op.command, op.address, fault.wrongReply);
        ++runs_;
        const std::string where =
            (bus.name() + QStringLiteral(" [") + fault.name + QStringLiteral("] ") + op.name +
             QStringLiteral(": ") + receipt.why + QStringLiteral(" stderr: ") + result.err)
                .toStdString();
        // Any other code stops the test, including -1 for a crash or a kill.
        ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1)
            << "exit " << result.exitCode << " " << where;
        if (result.exitCode == 0) {
            ++successes_;
            EXPECT_TRUE(receipt.whole) << "success without the frames taken whole: " << where;
        } else {
            ++failures_;
            // A failure is accepted when the frames did not all arrive whole, or when the log
            // shows a fault. With whole true and faultEvidence false, the check fails.
            EXPECT_TRUE(!receipt.whole || receipt.faultEvidence)
                << "failure for frames taken whole, with no fault: " << where;
        }
        // On top of agreeing with the log, a healthy bus must report success.
        if (mustSucceed) {
            EXPECT_EQ(result.exitCode, 0) << "no fault, yet " << where;
        }
    }

    // "data.txt" is replaced whole or not at all, even when zimu-cli is killed mid-way.
    void killedBookEdit(const QString& folder, const SoakBus& bus, int round) {
        // Starts the shipped zimu-cli directly rather than through RunCli, so it can be killed at
        // a random moment during "book modify 2 2".
        const QString dataFile = folder + QStringLiteral("/data.txt");
        const QByteArray before = readAll(dataFile);
        const QString description = QStringLiteral("round %1").arg(round);
        QProcess cliProcess;
        cliProcess.start(QStringLiteral(ZIMU_CLI_PATH),
                         {QStringLiteral("--data-dir"), folder, QStringLiteral("--device"),
                          bus.sim().devicePath(), QStringLiteral("book"), QStringLiteral("modify"),
                          QStringLiteral("2"), QStringLiteral("2"), description});
        ASSERT_TRUE(cliProcess.waitForStarted());
        // bounded(40) gives 0 to 39 ms, so the kill can land before, during or after the file is
        // replaced.
        QThread::msleep(QRandomGenerator::global()->bounded(40));
        ::kill(static_cast<pid_t>(cliProcess.processId()), SIGKILL);
        cliProcess.waitForFinished();
        const QByteArray after = readAll(dataFile);
        // The file after a finished edit: in round 3, for example, row 2 reads "round 3" between
        // "first" and "third".
        const QByteArray edited =
            QByteArray("1\r\nfirst\r\n2\r\n") + description.toUtf8() + "\r\n3\r\nthird\r\n";
        EXPECT_TRUE(after == before || after == edited)
            << "data.txt torn: " << after.toHex().toStdString();
        // The next round starts from a known book.
        const CliResult back = test::RunCli(
            {QStringLiteral("--data-dir"), folder, QStringLiteral("book"), QStringLiteral("modify"),
             QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("second")});
        EXPECT_EQ(back.exitCode, 0) << back.err.toStdString();
    }

    // A file that cannot be read gives "<missing>", so comparisons with the expected contents fail
    // with a readable value.
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Adds each row by its address, then checks it on by its 1-based position (row + 1). The end
    // of the test expects savefiles/Lv1Checked.TXT to read "111" for A's three rows and "11" for
    // B's two.
    void makeBook(const QString& folder, const QList<QPair<int, QString>>& rows) {
        for (int row = 0; row < rows.size(); ++row) {
            const CliResult added = test::RunCli(
                {QStringLiteral("--data-dir"), folder, QStringLiteral("book"),
                 QStringLiteral("add"), QString::number(rows[row].first), rows[row].second});
            ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
            const CliResult checked = test::RunCli(
                {QStringLiteral("--data-dir"), folder, QStringLiteral("book"),
                 QStringLiteral("check"), QString::number(row + 1), QStringLiteral("on")});
            ASSERT_EQ(checked.exitCode, 0) << checked.err.toStdString();
        }
    }

    // The seven operations aimed at one address. The captions carry the round's digits, so each
    // round sends new text. scan targets no address (-1), so any device's frames count for it.
    QList<Operation> operations(int address, int round) const {
        const QString a = QString::number(address);
        QList<Operation> ops = {
            {QStringLiteral("scrolling caption"),
             {"--target", a, "--mode", "0", "scroll", QStringLiteral("滚动") + Digits(round)},
             QStringLiteral("0x22"),
             address},
            {QStringLiteral("static caption"),
             {"--target", a, "--mode", "2", "static", QStringLiteral("静止") + Digits(round)},
             QStringLiteral("0x23"),
             address},
            {QStringLiteral("picture"),
             {"--target", a, "picture", picturePath_},
             QStringLiteral("0x88"),
             address},
            // The style keys go to the target; the others to every device, whose answers
            // collide on a bus of several.
            {QStringLiteral("keypad"),
             {"--target", a, "keypad", "style-up"},
             QStringLiteral("0xE3"),
             address},
            {QStringLiteral("report"), {"report", a}, QStringLiteral("0x84"), address},
            {QStringLiteral("read-static"), {"read-static", a}, QStringLiteral("0x90"), address},
            {QStringLiteral("scan"), {"scan"}, QStringLiteral("0x16"), -1},
        };
        return ops;
    }

    // Parsed from SOAK_MINUTES, and compared with the clock in milliseconds as minutes_ * 60000.
    double minutes_ = 0;
    // Becomes TMPDIR for every child, and must be empty at the end.
    QTemporaryDir tmp_;
    QTemporaryDir runtime_;
    // Program folder for bus A; it also holds the picture and the font file.
    QTemporaryDir folderA_;
    QTemporaryDir folderB_;
    QString picturePath_;
    QString fontPath_;
    // Counted by check() over both buses, for the round log and the summary.
    int runs_ = 0;
    int successes_ = 0;
    int failures_ = 0;
};

TEST_F(Soak, EveryOperationAgreesWithTheBusUnderFaults) {
    const QList<Fault> faults = Faults();
    SoakBus busA(QStringLiteral("bus A"),
                 {QStringLiteral("--pace"), QStringLiteral("--devices"), QStringLiteral("1,2,3")});
    // Starts with the fault-free arguments; each round restarts it with that round's fault anyway.
    SoakBus busB(QStringLiteral("bus B"), faults[0].simArgs);
    ASSERT_TRUE(busA.sim().started() && busB.sim().started());
    makeBook(folderA_.path(), {{1, QStringLiteral("first")},
                               {2, QStringLiteral("second")},
                               {3, QStringLiteral("third")}});
    makeBook(folderB_.path(), {{5, QStringLiteral("five")}, {6, QStringLiteral("six")}});
    // A copy used for every bus A check: its wrongReply is false and its name is "none".
    const Fault healthy = faults[0];

    QElapsedTimer clock;
    clock.start();
    long rssFirst = -1;
    long rssMax = 0;
    int fdFirst = -1;
    int round = 0;
    // minutes_ is greater than 0, so at least one round always runs.
    while (clock.elapsed() < minutes_ * 60000) {
        const Fault& fault = faults[round % faults.size()];
        busB.restart(fault.simArgs);
        ASSERT_TRUE(busB.sim().started());
        // Bus A never has a fault, so all its operations must succeed.
        for (int address : {1, 2, 3}) {
            for (const Operation& op : operations(address, round)) {
                check(busA, folderA_.path(), op, healthy, true);
            }
        }
        for (int address : {5, 6}) {
            for (const Operation& op : operations(address, round)) {
                // The same flag covers devices 5 and 6.
                const bool mustSucceed = !fault.failsDevice5;
                check(busB, folderB_.path(), op, fault, mustSucceed);
            }
        }
        // The font download goes to every device: on bus B with device 5 silent only 6
        // answers, elsewhere the answers collide.
        if (round % 7 == 1 || round % 7 == 0) {
            check(busB, folderB_.path(),
                  {QStringLiteral("font download"),
                   {"font", "download", fontPath_},
                   QStringLiteral("0x91"),
                   6,
                   120000},
                  fault, false);
        }
        // Run on bus A's line once per round, after that round's checks.
        killedBookEdit(folderA_.path(), busA, round);
        // Sampled after every round; round 0 gives the baseline for the memory and descriptor
        // checks.
        const long rss = test::ResidentKib(busA.sim().pid());
        const int fds = test::OpenDescriptors(busA.sim().pid());
        if (round == 0) {
            rssFirst = rss;
            fdFirst = fds;
        }
        rssMax = std::max(rssMax, rss);
        // Any change from round 0, up or down, fails.
        EXPECT_EQ(fds, fdFirst) << "bus A's simulator holds another descriptor in round " << round;
        std::cout << "round " << round << " [" << fault.name.toStdString() << "] at "
                  << clock.elapsed() / 1000 << " s: runs " << runs_ << ", rss " << rss
                  << " KiB, fds " << fds << std::endl;
        ++round;
        // Stops after the first round with a failure, so the same error does not repeat for the
        // rest of the soak.
        if (HasFailure()) {
            break;
        }
    }
    // Only printed; the memory check uses rssMax.
    const long rssLast = test::ResidentKib(busA.sim().pid());
    std::cout << "soak: " << clock.elapsed() / 1000 << " s, " << round << " rounds, " << runs_
              << " operations (" << successes_ << " succeeded, " << failures_
              << " failed under faults); bus A zimu-sim RSS " << rssFirst << " KiB after round 0, "
              << rssLast << " KiB at the end, at most " << rssMax << " KiB; descriptors " << fdFirst
              << std::endl;
    // Flat: the long-running simulator's memory grows by no more than 2 MiB after its
    // first round, whatever the number of frames.
    EXPECT_LE(rssMax - rssFirst, 2048) << "zimu-sim's memory grows";

    // No file torn or lost, nothing temporary left behind.
    EXPECT_EQ(readAll(folderA_.filePath(QStringLiteral("data.txt"))),
              QByteArray("1\r\nfirst\r\n2\r\nsecond\r\n3\r\nthird\r\n"));
    // After every killed edit was set back, both books must match what makeBook wrote.
    EXPECT_EQ(readAll(folderB_.filePath(QStringLiteral("data.txt"))),
              QByteArray("5\r\nfive\r\n6\r\nsix\r\n"));
    // One "1" per checked row, as makeBook left them.
    EXPECT_EQ(readAll(folderA_.filePath(QStringLiteral("savefiles/Lv1Checked.TXT"))),
              QByteArray("111"));
    EXPECT_EQ(readAll(folderB_.filePath(QStringLiteral("savefiles/Lv1Checked.TXT"))),
              QByteArray("11"));
    // Searches subfolders and hidden files; any name ending in ".tmp" fails.
    for (const QString& folder : {folderA_.path(), folderB_.path()}) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            EXPECT_FALSE(path.endsWith(QStringLiteral(".tmp")))
                << "left behind: " << path.toStdString();
        }
    }
    // Both buses are stopped first, since the check below needs tmp_ to hold nothing once they are
    // gone.
    busA.stop();
    busB.stop();
    // tmp_ was TMPDIR for every simulator and zimu-cli run, so anything still in it is listed in
    // the message.
    EXPECT_TRUE(QDir(tmp_.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty())
        << "temporary files left: "
        << QDir(tmp_.path())
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               .join(u' ')
               .toStdString();
}

}  // namespace
}  // namespace zimu
