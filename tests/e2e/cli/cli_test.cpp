// zimu-cli as a script uses it, against zimu-sim: what it prints on stdout and
// stderr, its exit status, what the device heard and what was stored.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "cli_on_sim.h"
#include "line_marker.h"
#include "sim_files.h"

namespace {

using zimu::test::CliOnSim;
using zimu::test::CliResult;
using zimu::test::RunCli;
using zimu::test::SimEntriesBeforeMarker;
using zimu::test::SimLog;
using zimu::test::SimProcess;
using zimu::test::WaitForSim;
using zimu::test::WaitForSimFrames;

// Counts the simulator's log entries filed under "frame", one per frame the simulated line heard.
// The cast to int lets the count compare with plain integer literals in EXPECT_EQ.
int FrameCount(const SimProcess& sim) {
    return static_cast<int>(SimLog(sim, QStringLiteral("frame")).size());
}

// A program folder whose COM1 is the simulator's line, chosen in COM.TXT.
class CliAgainstSim : public ::testing::Test, public CliOnSim {
  protected:
    // Settings live in the savefiles subfolder of the program folder. Writing one before a run
    // gives the CLI a known stored state to start from.
    void writeSetting(const QString& name, const QByteArray& contents) {
        put(QStringLiteral("savefiles/") + name, contents);
    }
    // Decodes as Latin-1, which is enough for the ASCII digits these tests store and compare.
    QString readSetting(const QString& name) const {
        return QString::fromLatin1(bytesOf(QStringLiteral("savefiles/") + name));
    }
};

// The device is built with version=0x12, so the first frame's single reply byte prints as "12".
// The address frame gives "07" for device 7. Each send prints its reply bytes as hex on one line.
TEST_F(CliAgainstSim, SendReadsVersionAndAddress) {
    SimProcess& sim = startSim({QStringLiteral("--device"), QStringLiteral("7,version=0x12")});
    ASSERT_TRUE(sim.started());

    const CliResult version = RunCli(withDataDir(
        {QStringLiteral("send"), QStringLiteral("5A5BFF100102"), QStringLiteral("--reply"),
         QStringLiteral("1"), QStringLiteral("--timeout"), QStringLiteral("1000")}));
    // The CLI's stderr is streamed into the failure message, so a failing run shows what the CLI
    // said.
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("12\n"));

    // This run gives no --timeout, so the CLI's own default applies.
    const CliResult address =
        RunCli(withDataDir({QStringLiteral("send"), QStringLiteral("5A 5B FF 12 00 00"),
                            QStringLiteral("--reply"), QStringLiteral("1")}));
    EXPECT_EQ(address.exitCode, 0) << address.err.toStdString();
    EXPECT_EQ(address.out, QStringLiteral("07\n"));
}

// The device runs at 115200 while --baud forces the CLI to 9600. The reply never comes, so after
// the 300 ms timeout the CLI prints "Err" on stdout and exits 1; this is a device failure, not a
// usage failure. With Com1::Left the test names the line itself through --device.
TEST_F(CliAgainstSim, AddressReadAtAnotherLineSpeedIsErr) {
    SimProcess& sim =
        startSim({QStringLiteral("--device"), QStringLiteral("7,baud=115200")}, Com1::Left);
    ASSERT_TRUE(sim.started());

    const CliResult result = RunCli(
        withDataDir({QStringLiteral("--device"), sim.devicePath(), QStringLiteral("--baud"),
                     QStringLiteral("9600"), QStringLiteral("send"), QStringLiteral("5A5BFF120000"),
                     QStringLiteral("--reply"), QStringLiteral("1"), QStringLiteral("--timeout"),
                     QStringLiteral("300")}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QStringLiteral("Err\n"));
    EXPECT_EQ(FrameCount(sim), 1);  // heard, and ignored for its speed
}

// BTL.TXT starts at "3", the value the set-baud test below pairs with 9600, while the device runs
// at 115200. read-params still finds the device and prints the Chinese result line. Afterwards "7"
// is stored, the value this test expects for 115200.
TEST_F(CliAgainstSim, ReadParamsPrintsTheResultAndStoresTheRate) {
    SimProcess& sim = startSim({QStringLiteral("--device"), QStringLiteral("10,version=0x12")});
    ASSERT_TRUE(sim.started());
    writeSetting(QStringLiteral("BTL.TXT"), "3");  // the stored rate is not where the device is

    const CliResult result = RunCli(withDataDir({QStringLiteral("read-params")}));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              QStringLiteral("成功读出! 版本号V12、波特率115200BPS、地址码10 (十进制)\n"));
    EXPECT_EQ(readSetting(QStringLiteral("BTL.TXT")), QStringLiteral("7"));
}

// The simulated device answers with a byte other than the expected one. That counts as a
// communication failure: exit 1, "通信错误！" on stderr and nothing on stdout.
TEST_F(CliAgainstSim, RestartAnsweredWithAWrongByteFails) {
    SimProcess& sim = startSim({QStringLiteral("--device"), QStringLiteral("0,wrong-reply=0x55")});
    ASSERT_TRUE(sim.started());

    const CliResult result = RunCli(withDataDir({QStringLiteral("restart")}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("通信错误！"))) << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
}

// Without --yes the command only asks on stderr, exits 2 and sends no frame. With --yes the
// address is written, and the test confirms it through a separate address read returning "09"
// rather than through the write's own output.
TEST_F(CliAgainstSim, WriteAddressAsksAndWritesOnlyWithYes) {
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("0")});
    ASSERT_TRUE(sim.started());

    const CliResult declined =
        RunCli(withDataDir({QStringLiteral("write-address"), QStringLiteral("9")}));
    EXPECT_EQ(declined.exitCode, 2);
    EXPECT_TRUE(declined.err.contains(QStringLiteral("确认只有单台设备连接吗？")));
    EXPECT_TRUE(declined.err.contains(QStringLiteral("--yes")));
    // SimEntriesBeforeMarker comes back empty, the check these tests use to show that the
    // simulator heard nothing.
    EXPECT_EQ(SimEntriesBeforeMarker(sim), QStringList());

    const CliResult written = RunCli(withDataDir(
        {QStringLiteral("--yes"), QStringLiteral("write-address"), QStringLiteral("9")}));
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    const CliResult address =
        RunCli(withDataDir({QStringLiteral("send"), QStringLiteral("5A5BFF120000"),
                            QStringLiteral("--reply"), QStringLiteral("1")}));
    EXPECT_EQ(address.out, QStringLiteral("09\n"));
}

// "恢复出厂" resets every device on the bus: nothing is sent without --yes.
TEST_F(CliAgainstSim, FactoryResetAsksForYes) {
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("0")});
    ASSERT_TRUE(sim.started());
    // The refusal also writes nothing to stdout, so a script reading stdout never sees an
    // acknowledgement that did not happen.
    const CliResult declined = RunCli(withDataDir({QStringLiteral("factory-reset")}));
    EXPECT_EQ(declined.exitCode, 2);
    EXPECT_TRUE(declined.err.contains(QStringLiteral("every device on the line")))
        << declined.err.toStdString();
    EXPECT_TRUE(declined.err.contains(QStringLiteral("--yes")));
    EXPECT_EQ(declined.out, QString());
    EXPECT_EQ(SimEntriesBeforeMarker(sim), QStringList());

    const CliResult reset =
        RunCli(withDataDir({QStringLiteral("--yes"), QStringLiteral("factory-reset")}));
    EXPECT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    EXPECT_EQ(reset.out, QStringLiteral("factory-reset: the devices acknowledged\n"));
}

// Two devices answering one broadcast: "通信错误！" stays, and a hint follows that
// says why and how to hear one device; a --target such a command does not read is
// said to be unused, while the keypad's style keys do read it.
TEST_F(CliAgainstSim, SeveralDevicesAnsweringABroadcastAreNamedAsSuch) {
    // Devices 3 and 7 both reply to a broadcast, so two bytes arrive where one device answers one.
    // Each case checks the fixed start of the hint and then the reason that belongs to its
    // command.
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("3,7")});
    ASSERT_TRUE(sim.started());
    const struct {
        QStringList args;
        QString hint;
    } cases[] = {
        {{QStringLiteral("restart")}, QStringLiteral("restart goes to every device (address 255)")},
        {{QStringLiteral("keypad"), QStringLiteral("save")},
         QStringLiteral("keypad goes to every device (address 255)")},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags each failure with the command line, since both cases share the same
        // assertions.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliResult r = RunCli(withDataDir(c.args));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(
            r.err.startsWith(QStringLiteral("通信错误！\nzimu-cli: 2 bytes arrived where "
                                            "one device answers 1: several devices "
                                            "answered? To hear one, ")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.hint)) << r.err.toStdString();
    }

    // keypad save ignores --target and says so on stderr. Only the message is checked here,
    // because the two devices still both answer that broadcast, as the loop above shows.
    const CliResult keypad =
        RunCli(withDataDir({QStringLiteral("--target"), QStringLiteral("7"),
                            QStringLiteral("keypad"), QStringLiteral("save")}));
    EXPECT_TRUE(keypad.err.contains(QStringLiteral(
        "zimu-cli: --target 7 is not used: keypad goes to every device (address 255)\n")))
        << keypad.err.toStdString();
    // style-up does read --target. It succeeds with both devices on the line and prints no "not
    // used" line.
    const CliResult style =
        RunCli(withDataDir({QStringLiteral("--target"), QStringLiteral("7"),
                            QStringLiteral("keypad"), QStringLiteral("style-up")}));
    EXPECT_EQ(style.exitCode, 0) << style.err.toStdString();
    EXPECT_FALSE(style.err.contains(QStringLiteral("not used"))) << style.err.toStdString();
}

// A port error names the device file next to the message.
TEST_F(CliAgainstSim, PortErrorsNameThePath) {
    // No simulator is started. The device path simply does not exist under the temporary folder,
    // and the message must carry the full path inside full-width parentheses.
    const QString missing = dir.path() + QStringLiteral("/no-such-port");
    const CliResult r =
        RunCli(withDataDir({QStringLiteral("--device"), missing, QStringLiteral("restart")}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("警告！ 该串口不存在！（") + missing +
                               QStringLiteral("）\n")))
        << r.err.toStdString();
}

// After a rate change the next command finds the device at the stored rate.
TEST_F(CliAgainstSim, SetBaudAndFactoryOptionsStoreTheNewRate) {
    // The device starts at 115200. askAddress carries a 500 ms timeout, so the run expected to
    // fail at the wrong rate ends quickly.
    SimProcess& sim = startSim({QStringLiteral("--device"), QStringLiteral("5,baud=115200")});
    ASSERT_TRUE(sim.started());
    const QStringList askAddress = {QStringLiteral("send"),      QStringLiteral("5A5BFF120000"),
                                    QStringLiteral("--reply"),   QStringLiteral("1"),
                                    QStringLiteral("--timeout"), QStringLiteral("500")};

    // set-baud changes the device's rate and the stored rate together. BTL.TXT becomes "3", and
    // the next send, given no --baud, reaches the device at the new rate.
    const CliResult changed =
        RunCli(withDataDir({QStringLiteral("set-baud"), QStringLiteral("9600")}));
    EXPECT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    EXPECT_TRUE(changed.err.contains(QStringLiteral("操作完成")));
    EXPECT_EQ(readSetting(QStringLiteral("BTL.TXT")), QStringLiteral("3"));
    EXPECT_EQ(RunCli(withDataDir(askAddress)).out, QStringLiteral("05\n"));

    // A declined factory-reset exits 2 and must leave BTL.TXT unchanged at "3".
    const CliResult declined = RunCli(withDataDir(
        {QStringLiteral("factory-reset"), QStringLiteral("--baud"), QStringLiteral("19200")}));
    EXPECT_EQ(declined.exitCode, 2);
    EXPECT_EQ(readSetting(QStringLiteral("BTL.TXT")), QStringLiteral("3"));

    // With --yes the reset carries the new rate. BTL.TXT becomes "4" and a plain send still
    // reaches the device. Forcing --baud 9600 over the stored rate then gets "Err", which shows
    // the device really moved.
    const CliResult reset =
        RunCli(withDataDir({QStringLiteral("--yes"), QStringLiteral("factory-reset"),
                            QStringLiteral("--baud"), QStringLiteral("19200")}));
    EXPECT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    EXPECT_TRUE(reset.err.contains(QStringLiteral("正在修改…")));
    EXPECT_EQ(readSetting(QStringLiteral("BTL.TXT")), QStringLiteral("4"));
    EXPECT_EQ(RunCli(withDataDir(askAddress)).out, QStringLiteral("05\n"));
    EXPECT_EQ(RunCli(withDataDir(QStringList{QStringLiteral("--baud"), QStringLiteral("9600")} +
                                 askAddress))
                  .out,
              QStringLiteral("Err\n"));
}

// Global options may follow the command, and a command that succeeds says so.
TEST_F(CliAgainstSim, GlobalOptionsAfterTheCommandAndOneLineOnSuccess) {
    // Every option that usually comes before the command is appended after it here, --data-dir
    // included, so these cases build their argument lists without withDataDir.
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("0")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    const QStringList line = {QStringLiteral("--device"), sim.devicePath(),
                              QStringLiteral("--data-dir"), dir.path()};
    struct Case {
        QStringList args;
        QString out;
    };
    // Each case is one run whose whole stdout must be the single line given: an acknowledgement
    // for restart, a note that write-address gets no answer, a broadcast test-ok that asks no
    // device, and the hex reply for send.
    const Case cases[] = {
        {QStringList{QStringLiteral("restart")} + line,
         QStringLiteral("restart: the devices acknowledged\n")},
        {QStringList{QStringLiteral("write-address"), QStringLiteral("9"),
                     QStringLiteral("--yes")} +
             line,
         QStringLiteral("write-address: 9 sent to the device on the line (it does not answer; "
                        "read-params shows it)\n")},
        {QStringList{QStringLiteral("test-ok")} + line +
             QStringList{QStringLiteral("--target"), QStringLiteral("broadcast")},
         QStringLiteral("test-ok: broadcast, no device is asked\n")},
        {QStringList{QStringLiteral("send"), QStringLiteral("5A5BFF120000"),
                     QStringLiteral("--reply"), QStringLiteral("1")} +
             line,
         QStringLiteral("09\n")},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, 0) << c.args.join(' ').toStdString() << result.err.toStdString();
        EXPECT_EQ(result.out, c.out) << c.args.join(' ').toStdString();
    }
}

// --version prints exactly one line: "zimu-cli" followed by a two- or three-part numeric version,
// matched whole by the anchored pattern.
TEST_F(CliAgainstSim, VersionAndAMissingDataFolder) {
    const CliResult version = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^zimu-cli [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$"))
                    .match(version.out)
                    .hasMatch())
        << version.out.toStdString();

    // A folder that does not exist yet is created, as the window creates it, whatever
    // the command (help too).
    const QString missing = dir.path() + QStringLiteral("/no-such-folder");
    // Here --data-dir comes before the command, while the book run below puts it after. Both forms
    // create the folder, and the second also creates every missing parent.
    const CliResult help = RunCli(
        {QStringLiteral("--data-dir"), missing, QStringLiteral("help"), QStringLiteral("ports")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: zimu-cli"))) << help.out.toStdString();
    EXPECT_TRUE(QFileInfo(missing).isDir());
    const QString deeper = dir.path() + QStringLiteral("/new/program/folder");
    const CliResult book = RunCli(
        {QStringLiteral("book"), QStringLiteral("list"), QStringLiteral("--data-dir"), deeper});
    EXPECT_EQ(book.exitCode, 0) << book.err.toStdString();
    EXPECT_TRUE(QFileInfo(deeper).isDir());

    // A file where the folder should be is refused by name, and nothing is made below it.
    const QString file = dir.path() + QStringLiteral("/a-file");
    // put creates a regular file. Given as --data-dir, it is refused with exit 2 and an exact
    // one-line stderr message, and its contents stay as they were.
    put(QStringLiteral("a-file"), "not a folder");
    const CliResult refused = RunCli(
        {QStringLiteral("book"), QStringLiteral("list"), QStringLiteral("--data-dir"), file});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, QStringLiteral("zimu-cli: --data-dir ") + file +
                               QStringLiteral(" is not a folder\n"));
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(bytesOf(QStringLiteral("a-file")), QByteArray("not a folder"));
}

// The files a probe linked elsewhere ("EWM.bmp" to a device, "BTL.TXT" to a read-only
// file): each link in the program folder is replaced by the file written, and what it
// pointed at keeps its bytes and its mode. A FIFO in a file's place is refused by name.
TEST_F(CliAgainstSim, FilesOfTheProgramFolderAreNeverWrittenThroughALink) {
    SimProcess& sim = startSim();
    ASSERT_TRUE(sim.started());
    // The link targets sit outside the program folder, so the checks can tell a replaced link from
    // a file written through it.
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere/");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    struct Linked {
        const char* file;  // below the program folder
        const char* target;
    };
    const Linked linked[] = {
        {"EWM.bmp", "ewm"}, {"savefiles/BTL.TXT", "btl"}, {"data.txt", "book"}};
    // Each target holds "kept" and is made read-only (0444) before the link to it is created.
    // Writing through a link would then either fail or change those bytes, and either outcome
    // shows in the checks below.
    for (const Linked& l : linked) {
        put(QStringLiteral("elsewhere/") + QLatin1String(l.target), "kept");
        ASSERT_EQ(::chmod(QFile::encodeName(elsewhere + QLatin1String(l.target)).constData(), 0444),
                  0);
        ASSERT_TRUE(QFile::link(elsewhere + QLatin1String(l.target),
                                dir.path() + u'/' + QLatin1String(l.file)));
    }

    // Each of these three commands writes one linked file: set-baud writes BTL.TXT, qr writes
    // EWM.bmp and book add writes data.txt.
    const CliResult baud =
        RunCli(withDataDir({QStringLiteral("set-baud"), QStringLiteral("9600")}));
    EXPECT_EQ(baud.exitCode, 0) << baud.err.toStdString();
    const CliResult qr = RunCli(withDataDir({QStringLiteral("--target"), QStringLiteral("0"),
                                             QStringLiteral("qr"), QStringLiteral("hello")}));
    EXPECT_EQ(qr.exitCode, 0) << qr.err.toStdString();
    const CliResult book = RunCli(withDataDir({QStringLiteral("book"), QStringLiteral("add"),
                                               QStringLiteral("7"), QStringLiteral("lobby")}));
    EXPECT_EQ(book.exitCode, 0) << book.err.toStdString();

    // For every linked name the link itself must be gone and replaced by a regular file. Its
    // target must still hold "kept" and have no owner-write bit.
    for (const Linked& l : linked) {
        SCOPED_TRACE(l.file);
        const QFileInfo written(dir.path() + u'/' + QLatin1String(l.file));
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ(bytesOf(QStringLiteral("elsewhere/") + QLatin1String(l.target)),
                  QByteArray("kept"));
        EXPECT_EQ(
            QFileInfo(elsewhere + QLatin1String(l.target)).permissions() & QFileDevice::WriteOwner,
            0);
    }
    EXPECT_EQ(readSetting(QStringLiteral("BTL.TXT")), QStringLiteral("3"));
    // "BM" opens every BMP file, so the QR image really was written in place of the link.
    EXPECT_TRUE(bytesOf(QStringLiteral("EWM.bmp")).startsWith("BM"));
    EXPECT_TRUE(bytesOf(QStringLiteral("data.txt")).contains("lobby"));

    // A FIFO where "EWM.bmp" goes: nothing opens it, the QR code is refused by name.
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/EWM.bmp")));
    // mkfifo puts a named pipe where the image goes. Opening a FIFO for writing blocks until a
    // reader appears, so the run must refuse the path instead of opening it.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.path() + QStringLiteral("/EWM.bmp")).constData(), 0600), 0);
    const CliResult fifo = RunCli(withDataDir({QStringLiteral("--target"), QStringLiteral("0"),
                                               QStringLiteral("qr"), QStringLiteral("hello")}));
    // The refusal exits 2 and names the full path after the "cannot be saved" message.
    EXPECT_EQ(fifo.exitCode, 2);
    EXPECT_TRUE(fifo.err.contains(QStringLiteral("二维码图片无法保存：") + dir.path() +
                                  QStringLiteral("/EWM.bmp")))
        << fifo.err.toStdString();
    // lstat does not follow links, so it examines the path itself; the path must still be the same
    // FIFO afterwards.
    struct stat after {};
    ASSERT_EQ(
        ::lstat(QFile::encodeName(dir.path() + QStringLiteral("/EWM.bmp")).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

// Paths whose bytes are not UTF-8 exist, but Qt cannot hold them as text: each is
// refused with what could not be read, never taken for a missing folder or port.
TEST_F(CliAgainstSim, PathsThatAreNotTextAreRefusedAsSuch) {
    // The paths are built from raw bytes outside QString. Bytes 0xff and 0xfe never occur in valid
    // UTF-8, so these names exist on disk but cannot be decoded as text.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xff\xfex";
    const QByteArray file = QFile::encodeName(dir.path()) + "/f\xffx.txt";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // A real file with content under an undecodable name, used below both as --device and as
    // --file.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "AB", 2), 2);
    ::close(fd);
    // The shell hands the bytes over as they are; QProcess would take them as text.
    const QString dirArg = QStringLiteral("\"$D/d$(printf '\\377\\376')x\"");
    const QString fileArg = QStringLiteral("\"$D/f$(printf '\\377')x.txt\"");
    // shown is how the CLI must print each undecodable path: the folder prefix is left out and
    // each bad byte appears as a \x escape.
    const struct {
        QString words;
        const char* shown;
    } cases[] = {
        {QStringLiteral("--data-dir ") + dirArg + QStringLiteral(" book list"), "/d\\xff\\xfex"},
        {QStringLiteral("--data-dir \"$D\" --device ") + fileArg + QStringLiteral(" read-params"),
         "/f\\xffx.txt"},
        {QStringLiteral("--data-dir \"$D\" --mode 2 static --file ") + fileArg, "/f\\xffx.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        // Each case gets a fresh shell. D and CLI arrive through the environment, so only the odd
        // bytes need shell expansion, and exec makes the shell's exit status the CLI's own.
        QProcess shell;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("D"), dir.path());
        env.insert(QStringLiteral("CLI"), QStringLiteral(ZIMU_CLI_PATH));
        shell.setProcessEnvironment(env);
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$CLI\" ") + c.words});
        // Waits up to 20 s, so a hang fails the case instead of blocking the suite.
        ASSERT_TRUE(shell.waitForFinished(20000));
        const QString err = QString::fromUtf8(shell.readAllStandardError());
        EXPECT_EQ(shell.exitCode(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("zimu-cli: the argument \""))) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.shown) +
                                 QStringLiteral("\" could not be read as text")))
            << err.toStdString();
        // An undecodable path must not be taken for a missing folder or port, so neither of those
        // messages may appear.
        EXPECT_FALSE(err.contains(QStringLiteral("is not a folder")));
        EXPECT_FALSE(err.contains(QStringLiteral("该串口不存在")));
        EXPECT_TRUE(shell.readAllStandardOutput().isEmpty());
    }
}

// Without XDG_RUNTIME_DIR (a console login, a service) Qt warns; the user is spared it.
TEST_F(CliAgainstSim, NoRuntimeFolderWarningReachesTheUser) {
    // The variable is removed from this process before RunCli, so the child CLI inherits an
    // environment without it. It is put back afterwards only when it held a non-empty value.
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const CliResult result = RunCli(
        withDataDir({QStringLiteral("chars"), QStringLiteral("中"), QStringLiteral("--preview"),
                     dir.path() + QStringLiteral("/preview.png")}));
    if (!runtimeDir.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }
    // The run must still succeed, and no Qt warning naming the missing variable may reach stderr.
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        << result.err.toStdString();
}

TEST_F(CliAgainstSim, BadUsageExitsTwoAndSendsNothing) {
    // The simulator runs only to show that none of the bad invocations put a frame on the line;
    // that is checked once, after the loop.
    SimProcess& sim = startSim();
    ASSERT_TRUE(sim.started());
    struct Case {
        QStringList args;
        QString said;  // a piece of the stderr text
    };
    // Each row pairs arguments with a fragment its stderr must contain. Besides unknown commands
    // and options, the rows cover a non-hex digit, an odd number of digits, a zero reply length, a
    // port past COM18, --port together with --device, and surplus arguments. They also cover
    // write-address values above 254, values that are not decimal, and an empty value.
    const Case cases[] = {
        {{}, QStringLiteral("usage")},
        {{QStringLiteral("no-such-command")}, QStringLiteral("no-such-command")},
        {{QStringLiteral("send")}, QStringLiteral("send")},
        {{QStringLiteral("send"), QStringLiteral("5A5G")}, QStringLiteral("HEX")},
        {{QStringLiteral("send"), QStringLiteral("5A5B1")}, QStringLiteral("HEX")},
        {{QStringLiteral("send"), QStringLiteral("5A5B"), QStringLiteral("--reply"),
          QStringLiteral("0")},
         QStringLiteral("--reply")},
        {{QStringLiteral("send"), QStringLiteral("5A5B"), QStringLiteral("--bogus")},
         QStringLiteral("--bogus")},
        {{QStringLiteral("--baud"), QStringLiteral("1234"), QStringLiteral("read-params")},
         QStringLiteral("--baud")},
        {{QStringLiteral("--port"), QStringLiteral("COM19"), QStringLiteral("restart")},
         QStringLiteral("COM18")},
        {{QStringLiteral("--port"), QStringLiteral("COM1"), QStringLiteral("--device"),
          QStringLiteral("/dev/null"), QStringLiteral("restart")},
         QStringLiteral("not both")},
        {{QStringLiteral("set-baud"), QStringLiteral("1000")}, QStringLiteral("RATE")},
        {{QStringLiteral("factory-reset"), QStringLiteral("--baud"), QStringLiteral("300")},
         QStringLiteral("--baud")},
        {{QStringLiteral("write-address"), QStringLiteral("255")},
         QStringLiteral("错误 数值不能大于254")},
        {{QStringLiteral("write-address"), QStringLiteral("1000")},
         QStringLiteral("数值不能大于254")},
        {{QStringLiteral("write-address"), QStringLiteral("abc")},
         QStringLiteral("错误 数值必须为0-254的十进制数")},
        {{QStringLiteral("write-address"), QStringLiteral("-1")},
         QStringLiteral("数值必须为0-254的十进制数")},
        {{QStringLiteral("write-address"), QStringLiteral("")},
         QStringLiteral("数值必须为0-254的十进制数")},
        {{QStringLiteral("restart"), QStringLiteral("extra")}, QStringLiteral("arguments")},
    };
    // Every case must exit 2 and leave stdout empty.
    for (const Case& c : cases) {
        const CliResult result = RunCli(withDataDir(c.args));
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, 2) << name;
        EXPECT_TRUE(result.err.contains(c.said)) << name << ": " << result.err.toStdString();
        EXPECT_EQ(result.out, QString()) << name;
    }
    EXPECT_EQ(SimEntriesBeforeMarker(sim), QStringList());
}

TEST_F(CliAgainstSim, MissingPortIsADeviceFailure) {
    // A missing port is a failure on the device side, exit 1 like a timeout, and it is reported
    // apart from a communication error.
    const CliResult result =
        RunCli(withDataDir({QStringLiteral("--device"), dir.path() + QStringLiteral("/no-such-tty"),
                            QStringLiteral("restart")}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("该串口不存在！"))) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(QStringLiteral("通信错误！")));
}

TEST_F(CliAgainstSim, ReadParamsWithThePortListClosedSaysNoPortChosen) {
    // COM.TXT "0" closes the port list. read-params refuses with exit 2 and its own message, and
    // no simulator is running.
    writeSetting(QStringLiteral("COM.TXT"), "0");
    const CliResult result = RunCli(withDataDir({QStringLiteral("read-params")}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("还没选择串口！"))) << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
}

// "关闭" in COM.TXT: nothing is opened, whatever port was chosen before, and like any
// refusal the exit status is 2.
TEST_F(CliAgainstSim, OtherCommandsWithThePortListClosedSayThePortIsClosed) {
    // The simulator is started so the test can show that restart put nothing on its line.
    // restart's message differs from the one read-params gives in the previous test.
    SimProcess& sim = startSim();
    ASSERT_TRUE(sim.started());
    writeSetting(QStringLiteral("COM.TXT"), "0");
    const CliResult result = RunCli(withDataDir({QStringLiteral("restart")}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("串口关闭，先选择串口")))
        << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
    EXPECT_EQ(SimEntriesBeforeMarker(sim), QStringList());
}

TEST_F(CliAgainstSim, PortsShowsTheMapAndItsOverrides) {
    // PORTS.TXT overrides COM3 and COM18 and uses CRLF line ends; COM.TXT picks COM3.
    writeSetting(QStringLiteral("PORTS.TXT"), "COM3=/dev/ttyUSB0\r\nCOM18=/tmp/x");
    writeSetting(QStringLiteral("COM.TXT"), "3");
    // A machine without serial devices, so that only the map and that line follow.
    const QTemporaryDir machine;
    // --dev and --sys both point at an empty folder, so no serial device is discovered.
    const CliResult result =
        RunCli(withDataDir({QStringLiteral("ports"), QStringLiteral("--dev"), machine.path(),
                            QStringLiteral("--sys"), machine.path()}));
    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 19 lines in all: one per name from COM1 to COM18, then the no-devices line. simplified()
    // collapses the column padding before each comparison. The chosen port is marked "*",
    // overridden entries name PORTS.TXT, and COM1 keeps /dev/ttyS0.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_TRUE(lines[18].startsWith(QStringLiteral("no serial devices found")));
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("COM1 /dev/ttyS0"));
    EXPECT_EQ(lines[2].simplified(), QStringLiteral("* COM3 /dev/ttyUSB0 (PORTS.TXT)"));
    EXPECT_EQ(lines[17].simplified(), QStringLiteral("COM18 /tmp/x (PORTS.TXT)"));
}

// zimu-cli killed in the middle of a transaction leaves the terminal's exclusive flag
// set, and the simulator keeps its side of the line open, so the kernel never clears
// it: the simulator does, once that program is gone, but not for one that holds it.
TEST_F(CliAgainstSim, KilledRunLeavesTheLineUsableWhileAHolderKeepsIt) {
    // Devices 0 and 1 are on the line with device 1 silent, so the first send below goes
    // unanswered and would wait out its 60 s timeout while holding the line.
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("0,1"),
                                QStringLiteral("--device"), QStringLiteral("1,silent")});
    ASSERT_TRUE(sim.started());
    // Counts how often the simulator logged clearing the exclusive flag. Across the whole test
    // exactly one clearing is expected.
    const auto cleared = [&sim] {
        return SimLog(sim, QStringLiteral("exclusive flag cleared")).size();
    };
    // This run uses QProcess directly rather than RunCli, because it must keep running while the
    // other runs are made.
    QProcess killed;
    killed.start(QStringLiteral(ZIMU_CLI_PATH),
                 withDataDir({QStringLiteral("send"), QStringLiteral("5A5B01100102"),
                              QStringLiteral("--reply"), QStringLiteral("1"),
                              QStringLiteral("--timeout"), QStringLiteral("60000")}));
    ASSERT_TRUE(killed.waitForStarted());
    // Its frame is on the bus: it holds the line and waits for the silent device.
    ASSERT_EQ(WaitForSimFrames(sim, 1, 10000).size(), 1);
    const QStringList readVersion{QStringLiteral("send"), QStringLiteral("5A5B00100102"),
                                  QStringLiteral("--reply"), QStringLiteral("1")};
    QThread::msleep(300);  // three of the simulator's checks: a living holder keeps the line
    // While the first run is alive, a second one is refused with the "port taken by another
    // program" message and exit 1.
    const CliResult whileHeld = RunCli(withDataDir(readVersion));
    EXPECT_EQ(whileHeld.exitCode, 1);
    EXPECT_TRUE(whileHeld.err.contains(QStringLiteral("串口COM1已被其它程序占用")))
        << whileHeld.err.toStdString();
    // The kill skips the CLI's own cleanup, so the simulator has to clear the leftover flag.
    // WaitForSim returns the count once it becomes positive, and that count must be exactly 1.
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished());
    EXPECT_EQ(WaitForSim(cleared, [](qsizetype n) { return n > 0; }), 1);

    // With the flag cleared, the same read now succeeds and prints "12".
    const CliResult again = RunCli(withDataDir(readVersion));
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QStringLiteral("12\n"));

    // Another program that holds the line (its flag, no lock) keeps it.
    const int holder =
        ::open(QFile::encodeName(sim.devicePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    QThread::msleep(500);  // five of the simulator's checks
    const CliResult held = RunCli(withDataDir(readVersion));
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_TRUE(held.err.contains(QStringLiteral("串口COM1已被其它程序占用")))
        << held.err.toStdString();
    // TIOCGEXCL reads the flag back through the holder's descriptor, and it must still be set
    // after the simulator's checks.
    int flag = 0;
    EXPECT_EQ(::ioctl(holder, TIOCGEXCL, &flag), 0);
    EXPECT_EQ(flag, 1) << "the holder's flag was cleared";
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);
    // Still one clearing: the simulator left the living holder's flag alone.
    EXPECT_EQ(cleared(), 1);
}

TEST_F(CliAgainstSim, EveryCommandHasHelp) {
    // The command list indents each name by two spaces. A command's help must be identical whether
    // asked as "help CMD" or as "CMD --help", and it must begin with that command's usage line.
    const CliResult list = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(list.exitCode, 0);
    const QStringList commands = {QStringLiteral("ports"),         QStringLiteral("send"),
                                  QStringLiteral("read-params"),   QStringLiteral("set-baud"),
                                  QStringLiteral("restart"),       QStringLiteral("factory-reset"),
                                  QStringLiteral("write-address"), QStringLiteral("help")};
    for (const QString& command : commands) {
        EXPECT_TRUE(list.out.contains(QStringLiteral("  ") + command)) << command.toStdString();
        const CliResult viaHelp = RunCli({QStringLiteral("help"), command});
        const CliResult viaOption = RunCli({command, QStringLiteral("--help")});
        EXPECT_EQ(viaHelp.exitCode, 0) << command.toStdString();
        EXPECT_EQ(viaOption.exitCode, 0) << command.toStdString();
        EXPECT_TRUE(
            viaHelp.out.startsWith(QStringLiteral("Usage: zimu-cli [GLOBAL OPTIONS] ") + command))
            << viaHelp.out.toStdString();
        EXPECT_EQ(viaHelp.out, viaOption.out) << command.toStdString();
    }
}

}  // namespace

namespace {

// The help and the usage lines are made from each command's declaration: every
// option the usage line shows has its row in the help, and a usage error repeats
// the help's usage line.
TEST(CliHelp, EveryUsageOptionIsExplainedAndUsageErrorsShowTheSameLine) {
    // The commands are read from the help itself: each line of the Commands section that starts
    // with two spaces and a lowercase name. Commands added later are checked without editing the
    // test.
    const CliResult list = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(list.exitCode, 0);
    const QString commandsPart = list.out.section(QStringLiteral("\nCommands:\n"), 1);
    const QRegularExpression commandLine(QStringLiteral("^  ([a-z-]+)(?: |$)"),
                                         QRegularExpression::MultilineOption);
    QStringList commands;
    for (auto it = commandLine.globalMatch(commandsPart); it.hasNext();) {
        commands << it.next().captured(1);
    }
    // Requiring at least 27 commands, two of them by name, catches a pattern that matches too
    // little.
    EXPECT_GE(commands.size(), 27) << list.out.toStdString();
    EXPECT_TRUE(commands.contains(QStringLiteral("factory-reset")));
    EXPECT_TRUE(commands.contains(QStringLiteral("read-production")));

    const QRegularExpression usageOption(QStringLiteral("\\[(--[a-z-]+)"));
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        const CliResult help = RunCli({QStringLiteral("help"), command});
        ASSERT_EQ(help.exitCode, 0);
        // The usage line is the help text up to its first blank line.
        const QString usage = help.out.section(QStringLiteral("\n\n"), 0, 0);
        ASSERT_TRUE(usage.startsWith(QStringLiteral("Usage: zimu-cli [GLOBAL OPTIONS] ") + command))
            << usage.toStdString();
        // Every bracketed option in the usage needs a help row: a newline, two spaces, the option,
        // an optional one-word argument, then at least two spaces before its description.
        for (auto it = usageOption.globalMatch(usage); it.hasNext();) {
            const QString option = it.next().captured(1);
            const QRegularExpression row(QStringLiteral("\n  ") +
                                         QRegularExpression::escape(option) +
                                         QStringLiteral("( [^ ]+)?  +[^ ]"));
            EXPECT_TRUE(row.match(help.out).hasMatch())
                << option.toStdString() << " has no help row in\n"
                << help.out.toStdString();
        }
        // An unknown option exits 2. usage.mid(5) drops the five letters of "Usage", so the error
        // must repeat the same usage line after a lowercase "usage".
        const CliResult wrong = RunCli({command, QStringLiteral("--no-such-option")});
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_TRUE(wrong.err.contains(QStringLiteral("unknown option --no-such-option")))
            << wrong.err.toStdString();
        EXPECT_TRUE(wrong.err.contains(QStringLiteral("usage") + usage.mid(5)))
            << wrong.err.toStdString();
        EXPECT_EQ(wrong.out, QString());
    }
}

}  // namespace
