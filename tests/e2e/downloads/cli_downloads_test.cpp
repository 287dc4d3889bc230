// zimu-cli picture and chars as a script uses them: stdout, exit status, what
// the simulated devices received, and the preview that touches no port.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <iostream>

#include "cli_on_sim.h"
#include "line_marker.h"
#include "sim_pictures.h"
#include "sim_process.h"
#include "test_pictures.h"

namespace zimu {
namespace {

using test::CliResult;
using test::SimProcess;

// Each test starts its own simulator through startSim and writes its picture files into dir, so
// runs do not share a port or files.
class CliDownloads : public ::testing::Test, public test::CliOnSim {
  protected:
    void SetUp() override {
        // The notices pause a tenth of their time; the waits for the device stay real.
        cliBuild = test::CliBuild::QuickNotices;
        // A 100 × 40 checkerboard gives both ink and blank dots, so the pixel comparison below can
        // tell a missing or shifted picture.
        picturePath_ = test::WriteTestPicture(dir.path(), QStringLiteral("checker.png"), 100, 40,
                                              test::Checkerboard);
    }

    // The path is never created, so any attempt to open it would fail; a preview given this device
    // passes only if no port is opened.
    QString missingPort() const { return dir.path() + QStringLiteral("/no-such-port"); }

    QString picturePath_;
};

TEST_F(CliDownloads, PictureIsDownloadedAndItsPreviewShowsTheSameDots) {
    SimProcess& sim = startSim({}, Com1::Left);
    ASSERT_TRUE(sim.started());
    const CliResult sent =
        run({QStringLiteral("--device"), sim.devicePath(), QStringLiteral("--target"),
             QStringLiteral("0"), QStringLiteral("picture"), picturePath_});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    // One line on stdout: what went where; the window's size line and box on stderr.
    EXPECT_EQ(sent.out, QStringLiteral("picture %1 (图片宽度：100  图片高度：40) downloaded to "
                                       "address 0: 112 x 40 dots at x 1, y 470, colour \"黑色\"\n")
                            .arg(picturePath_));
    // count() rather than contains(), so a size line printed twice also fails.
    EXPECT_EQ(sent.err.count(QStringLiteral("图片宽度：100  图片高度：40\n")), 1)
        << sent.err.toStdString();
    EXPECT_EQ(sent.err.count(QStringLiteral("下载成功！")), 1) << sent.err.toStdString();
    // Only frames with command 0x88 are kept, and one picture must produce exactly one header.
    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5B00880E0028000101D6010000000000F1"));

    // The preview is written without opening any port.
    const QString preview = dir.path() + QStringLiteral("/preview.png");
    // Same picture and settings as the download above, so the preview should match what device 0
    // now shows.
    const CliResult shown =
        run({QStringLiteral("--device"), missingPort(), QStringLiteral("picture"), picturePath_,
             QStringLiteral("--preview"), preview});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out, QStringLiteral("preview of 112 x 40 dots written to %1\n").arg(preview));
    EXPECT_TRUE(shown.err.contains(QStringLiteral("图片宽度：100  图片高度：40\n")))
        << shown.err.toStdString();
    const QImage previewImage(preview);
    // ShownPng renders what the simulator's device 0 displays after the first run.
    const QImage received(test::ShownPng(test::SimDevice(sim, 0)));
    ASSERT_EQ(previewImage.size(), QSize(112, 40));
    ASSERT_EQ(received.size(), QSize(112, 40));
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 112; ++x) {
            // Preview: black ink on transparent; the device's picture: black ink on white.
            const bool previewInk = qAlpha(previewImage.pixel(x, y)) == 255;
            const bool receivedInk = qGray(received.pixel(x, y)) < 128;
            // Each dot where the preview's ink and the device's ink disagree counts once; a single
            // shifted column would show up here.
            differing += previewInk != receivedInk ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The largest picture at 9600 bit/s on a paced line: 50,601 bytes of dots take 52.7 s
// there, and the echo's time-out counts from when they have left, so the simulator
// must keep the line's rate for the whole transfer. Runs about a minute.
TEST_F(CliDownloads, LargestPictureAt9600OverAPacedLineSucceeds) {
    SimProcess& sim = startSim(
        {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--pace")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    // 733 × 550 gives 736 dots a row in the expected line, which is 92 bytes of 8 dots.
    const QString large = test::WriteTestPicture(dir.path(), QStringLiteral("large.png"), 733, 550,
                                                 test::Checkerboard);
    // 150 s leaves room above the 52.7 s of line time and the rest of the run.
    cliTimeoutMs = 150000;
    // The CLI's --baud must match the simulator's 9600 or nothing is understood. --y 0 places the
    // picture at the top, as the result line shows.
    const CliResult sent =
        run({QStringLiteral("--device"), sim.devicePath(), QStringLiteral("--baud"),
             QStringLiteral("9600"), QStringLiteral("--target"), QStringLiteral("0"),
             QStringLiteral("picture"), large, QStringLiteral("--y"), QStringLiteral("0")});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(sent.out, QStringLiteral("picture %1 (图片宽度：733  图片高度：550) downloaded to "
                                       "address 0: 736 x 550 dots at x 1, y 0, colour \"黑色\"\n")
                            .arg(large));
    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
    const QList<QJsonObject> data = test::SimLog(sim, QStringLiteral("data"), 0x88);
    ASSERT_EQ(headers.size(), 1);
    ASSERT_EQ(data.size(), 1);
    // 92 bytes a row times 550 rows, plus one, is the 50,601 bytes of the comment above.
    EXPECT_EQ(data[0].value(QStringLiteral("length")).toInt(), 92 * 550 + 1);
    // For the by-hand rate check: the dots' time on the simulator against the line's.
    const double seconds = (data[0].value(QStringLiteral("ms")).toDouble() -
                            headers[0].value(QStringLiteral("ms")).toDouble()) /
                           1000.0;
    // Ten bits on the line per byte at 9600 bit/s: 50601 × 10 / 9600 ≈ 52.7 s. This is only
    // printed, never asserted.
    std::cout << "dots took " << seconds << " s for a line time of " << 50601 * 10 / 9600.0
              << " s\n";
}

// Wrong bytes at once; the time-outs of a silent device are the download's own tests.
TEST_F(CliDownloads, WrongAnswersFailWithStatus1) {
    SimProcess& sim =
        startSim({QStringLiteral("--device"), QStringLiteral("0,wrong-reply=0x55")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    const CliResult result = run(
        {QStringLiteral("--device"), sim.devicePath(), QStringLiteral("picture"), picturePath_});
    // A device that answers wrongly ends with status 1, unlike the input errors below, which end
    // with 2.
    EXPECT_EQ(result.exitCode, 1);
    // No result; the size line and the failure are said once, on stderr.
    EXPECT_EQ(result.out, QString());
    EXPECT_EQ(result.err.count(QStringLiteral("图片宽度：100  图片高度：40\n")), 1)
        << result.err.toStdString();
    EXPECT_EQ(result.err.count(QStringLiteral("下载出错，请重试或通信出错！")), 1)
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("通信错误！")));  // the restart's 55
}

// On a bus of three devices: the restart after the picture reaches its targets only,
// and answers that come together are no communication error.
TEST_F(CliDownloads, PictureOnABusRestartsItsTargetsAndReportsTheEcho) {
    // Each case gives the one restart frame expected on the bus, as hex, and how often each
    // simulated device restarted.
    struct Case {
        const char* target;
        QString restart;
        QList<int> restarts;  // of devices 0, 3, 9
    };
    // The broadcast restart reaches all three devices. The frame addressed to 3 restarts only the
    // second entry, device 3.
    const Case cases[] = {
        {"broadcast", QStringLiteral("5A5BFFE5"), {1, 1, 1}},
        {"3", QStringLiteral("5A5B03150500"), {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Each case starts a simulator of its own, so its bus log and restart counts belong to
        // that case alone.
        SimProcess& sim =
            startSim({QStringLiteral("--devices"), QStringLiteral("0,3,9")}, Com1::Left);
        ASSERT_TRUE(sim.started());
        const CliResult result =
            run({QStringLiteral("--device"), sim.devicePath(), QStringLiteral("--target"),
                 QString::fromLatin1(c.target), QStringLiteral("picture"), picturePath_});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The success is said on stderr, the one result line goes to stdout.
        EXPECT_TRUE(result.err.contains(QStringLiteral("下载成功！"))) << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(QStringLiteral(" downloaded to ")))
            << result.out.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("通信错误！"))) << result.err.toStdString();
        // Several devices answering a broadcast at once must not be reported as a fault.
        EXPECT_FALSE(result.err.contains(QStringLiteral("several devices")))
            << result.err.toStdString();

        QStringList restarts;
        // Characters 6–7 of the hex string are the frame's fourth byte; E5 and 15 are the two
        // restart forms in the cases, so any other frame is skipped.
        for (const QJsonObject& entry : busEntries()) {
            const QString bytes = entry.value(QStringLiteral("bytes")).toString();
            if (entry.value(QStringLiteral("event")).toString() == QStringLiteral("frame") &&
                (bytes.mid(6, 2) == QStringLiteral("E5") ||
                 bytes.mid(6, 2) == QStringLiteral("15"))) {
                restarts << bytes;
            }
        }
        // Exactly one restart frame, and the one for this target.
        EXPECT_EQ(restarts, QStringList{c.restart});
        const QJsonArray devices = test::SimDevices(sim);
        // The array follows the order given by --devices, 0, 3, 9, which is the order of
        // c.restarts.
        for (int id = 0; id < 3; ++id) {
            EXPECT_EQ(devices[id].toObject().value(QStringLiteral("restarts")).toInt(),
                      c.restarts[id])
                << id;
        }
    }
}

TEST_F(CliDownloads, CharsGoesToDevice7InBootModeWithItsDisplayTime) {
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("7")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    // Two 32-pixel-high characters give 72 × 32 dots, as the result line says; --time 300 appears
    // as "shown for 300 s".
    const CliResult result =
        run({QStringLiteral("--device"), sim.devicePath(), QStringLiteral("--target"),
             QStringLiteral("7"), QStringLiteral("chars"), QStringLiteral("中中"),
             QStringLiteral("--font"), QStringLiteral("WenQuanYi Zen Hei"),
             QStringLiteral("--time"), QStringLiteral("300")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              QStringLiteral("characters (静止开机图文) sent to address 7: 72 x 32 dots at x 1, "
                             "y 470, colour \"黑色\", background \"⒎无背景全透明\", shown for "
                             "300 s\n"));
    // The window's notice is a notice here too: once, on stderr.
    EXPECT_EQ(result.err.count(QStringLiteral("操作完成")), 1) << result.err.toStdString();
    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5B0788090020000101D626020001012CF7"));
    // Besides the 0x88 header, exactly one frame with command 0xD2 must reach device 7.
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0xD2).size(), 1);
}

// The window's static text panel sends in mode 4 only when it last closed in mode
// 4; without --mode zimu-cli does the same, and --mode still wins.
TEST_F(CliDownloads, CharsTakesTheStoredSendModeUnlessTold) {
    struct Case {
        const char* stored;  // "end_fs_mode.txt"; nullptr: no file
        const char* mode;    // --mode; nullptr: not given
        const char* bytes11To14;
    };
    // Only a stored 4 with no --mode gives 26010000. No file, a stored 0, or --mode 5 all give
    // 26020001.
    const Case cases[] = {
        {nullptr, nullptr, "26020001"},
        {"4", nullptr, "26010000"},
        {"0", nullptr, "26020001"},
        {"4", "5", "26020001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "-") + " / " + (c.mode ? c.mode : "-"));
        // The file is removed before each case so a value written by an earlier case cannot leak
        // in; remove() only returns false when there is nothing to remove.
        QFile::remove(dir.filePath(QStringLiteral("savefiles/end_fs_mode.txt")));
        if (c.stored) {
            QFile file(dir.filePath(QStringLiteral("savefiles/end_fs_mode.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.stored);
        }
        SimProcess& sim = startSim({}, Com1::Left);
        ASSERT_TRUE(sim.started());
        QStringList args{QStringLiteral("--device"), sim.devicePath(),
                         QStringLiteral("chars"),    QStringLiteral("中"),
                         QStringLiteral("--font"),   QStringLiteral("WenQuanYi Zen Hei")};
        if (c.mode) {
            args << QStringLiteral("--mode") << QString::fromLatin1(c.mode);
        }
        const CliResult result = run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
        ASSERT_EQ(headers.size(), 1);
        // Hex characters 22–29 are bytes 11 to 14 of the header, the part the send mode changes.
        EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString().mid(22, 8),
                  QString::fromLatin1(c.bytes11To14));
    }
}

TEST_F(CliDownloads, CharsPreviewNeedsNoPort) {
    const QString preview = dir.path() + QStringLiteral("/chars.png");
    const CliResult result =
        run({QStringLiteral("--device"), missingPort(), QStringLiteral("chars"),
             QStringLiteral("中中"), QStringLiteral("--font"), QStringLiteral("WenQuanYi Zen Hei"),
             QStringLiteral("--background"), QStringLiteral("7"), QStringLiteral("--preview"),
             preview});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QImage image(preview);
    // Two characters with --background 7 give the same 72 × 32 size as the download to device 7.
    ASSERT_EQ(image.size(), QSize(72, 32));
    // Black ink on the white background "⒏背景白色": both kinds of dot are there.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // At least 50 ink and 50 background dots out of 72 × 32 = 2304, so neither a blank picture nor
    // a filled one passes.
    EXPECT_GT(ink, 50);
    EXPECT_LT(ink, 72 * 32 - 50);
}

// A preview that cannot be written whole is a failure, not "written".
TEST_F(CliDownloads, PreviewThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    // The folder is never made, so opening the preview fails before anything is written.
    const QString inMissingFolder = dir.path() + QStringLiteral("/no-such-folder/chars.png");
    QStringList targets{inMissingFolder};
    // The disk-full device, where the system has it.
    if (QFileInfo(QStringLiteral("/dev/full")).exists() &&
        !QFileInfo(QStringLiteral("/dev/full")).isFile()) {
        targets << QStringLiteral("/dev/full");
    }
    for (const QString& target : targets) {
        const CliResult result =
            run({QStringLiteral("chars"), QStringLiteral("中"), QStringLiteral("--font"),
                 QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("--preview"), target});
        // An unwritable preview ends with status 2, the same as bad input.
        EXPECT_EQ(result.exitCode, 2) << target.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("cannot write the preview")))
            << result.err.toStdString();
        EXPECT_FALSE(result.out.contains(QStringLiteral("written to")));
        EXPECT_FALSE(result.err.contains(QStringLiteral("written to")));
    }
    // Nothing may be left at the path that failed.
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

// A FIFO is opened without waiting for its reader: nobody reading ends the run with
// "no reader"; a reader gets the whole PNG.
TEST_F(CliDownloads, PreviewIntoAFifoNeedsItsReader) {
    const QString fifo = dir.filePath(QStringLiteral("preview.fifo"));
    // mkfifo returns 0 on success; 0600 lets only this user open the FIFO.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList args{QStringLiteral("picture"), picturePath_, QStringLiteral("--preview"),
                           fifo};
    // If the CLI waited for a reader that never comes, this 10 s limit would end the run instead
    // of the expected status 2.
    cliTimeoutMs = 10000;
    const CliResult alone = run(args);
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(alone.err.contains(
        QStringLiteral("zimu-cli: cannot write the preview %1: no reader").arg(fifo)))
        << alone.err.toStdString();

    QProcess reader;
    // cat opens the FIFO for reading before the CLI runs, so the CLI finds its reader there.
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const CliResult read = run(args);
    // cat ends once the writer closes the FIFO. It is killed after 5 s so a stuck reader cannot
    // hang the test.
    const bool readerEnded = reader.waitForFinished(5000);
    if (!readerEnded) {
        reader.kill();
        reader.waitForFinished();
    }
    EXPECT_TRUE(readerEnded);
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    // A whole PNG begins with its fixed signature bytes.
    EXPECT_TRUE(reader.readAllStandardOutput().startsWith("\x89PNG\r\n"));
}

TEST_F(CliDownloads, BadInputExitsWith2AndSendsNothing) {
    // One simulator serves every case; the final check expects its log to list nothing, so no case
    // may send a byte.
    SimProcess& sim = startSim({}, Com1::Left);
    ASSERT_TRUE(sim.started());
    struct Case {
        QStringList args;
        const char16_t* message;
    };
    // Each case pairs bad arguments with the message stderr must contain: an x offset out of
    // range, a gray value that is not a number, a missing file, an unknown colour, a mode outside
    // 4–5, an empty time, too few arguments, and the address queue with no addresses edited.
    const Case cases[] = {
        {{QStringLiteral("picture"), picturePath_, QStringLiteral("--x"), QStringLiteral("900")},
         u"超过极限值"},
        // Passes the typing check, but a negative offset is never sent.
        {{QStringLiteral("picture"), picturePath_, QStringLiteral("--x"), QStringLiteral("-1")},
         u"超过极限值"},
        {{QStringLiteral("picture"), picturePath_, QStringLiteral("--gray"), QStringLiteral("abc")},
         u"输入应为-650～650之间的十进制数字"},
        {{QStringLiteral("picture"), dir.path() + QStringLiteral("/missing.png")},
         u"图片文件无法读取！"},
        {{QStringLiteral("picture"), picturePath_, QStringLiteral("--colour"),
          QStringLiteral("red")},
         u"--colour needs white|black"},
        {{QStringLiteral("chars"), QStringLiteral("中"), QStringLiteral("--mode"),
          QStringLiteral("3")},
         u"--mode needs a whole number from 4 to 5"},
        {{QStringLiteral("chars"), QStringLiteral("中"), QStringLiteral("--time"),
          QStringLiteral("")},
         u"定时时间必须为十进制数"},
        {{QStringLiteral("chars")}, u"wrong number of arguments"},
        {{QStringLiteral("--target"), QStringLiteral("queue"), QStringLiteral("picture"),
          picturePath_},
         u"你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult result =
            run(QStringList{QStringLiteral("--device"), sim.devicePath()} + c.args);
        // Every refused input ends with status 2 before anything is sent.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(QString::fromUtf16(c.message))) << result.err.toStdString();
    }
    EXPECT_EQ(test::SimEntriesBeforeMarker(sim), QStringList());
}

// Each of the picture sends announces itself once and ends in one result line that
// says what went out and to whom.
TEST_F(CliDownloads, EachPictureSendSaysSendingOnceAndPrintsOneResultLine) {
    // Only device 3 is on the bus, and each case targets it.
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("3")}, Com1::Left);
    ASSERT_TRUE(sim.started());
    struct Case {
        QStringList args;
        QString out;
    };
    // The cases are picture, chars, qr and logo. The qr case gives --mode 6 before its command,
    // and the logo case moves its picture to x 16; each result line names its kind, size, place
    // and timings.
    const Case cases[] = {
        {{QStringLiteral("picture"), picturePath_},
         QStringLiteral("picture %1 (图片宽度：100  图片高度：40) downloaded to address 3: "
                        "112 x 40 dots at x 1, y 470, colour \"黑色\"\n")
             .arg(picturePath_)},
        {{QStringLiteral("chars"), QStringLiteral("中"), QStringLiteral("--font"),
          QStringLiteral("WenQuanYi Zen Hei")},
         QStringLiteral("characters (静止开机图文) sent to address 3: 40 x 32 dots at x 1, y 470, "
                        "colour \"黑色\", background \"⒎无背景全透明\"\n")},
        {{QStringLiteral("--mode"), QStringLiteral("6"), QStringLiteral("qr"),
          QStringLiteral("https://example.com/"), QStringLiteral("--time"), QStringLiteral("9")},
         QStringLiteral("QR code (二维码或台标) sent to address 3: 96 x 128 dots at x 720, y 470, "
                        "every 0 s for 20 s, shown for 9 s\n")},
        {{QStringLiteral("logo"), picturePath_, QStringLiteral("--x"), QStringLiteral("16")},
         QStringLiteral("logo %1 (二维码或台标) sent to address 3: 112 x 40 dots at x 16, y 470, "
                        "background \"⒏背景白色\", brightness \"⒌黑色字符\", every 0 s for "
                        "20 s\n")
             .arg(picturePath_)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult result = run(QStringList{QStringLiteral("--device"), sim.devicePath(),
                                                 QStringLiteral("--target"), QStringLiteral("3")} +
                                     c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The sending notice appears exactly once per command on stderr, and stdout holds only the
        // one result line.
        EXPECT_EQ(result.err.count(QStringLiteral("正在发送 …")), 1) << result.err.toStdString();
        EXPECT_EQ(result.out, c.out);
    }
}

}  // namespace
}  // namespace zimu
