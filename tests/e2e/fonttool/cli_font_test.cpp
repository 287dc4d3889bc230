// zimu-cli's font tool against zimu-sim: what goes on the line, what the device
// holds afterwards, the lines and exit statuses.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::CliResult;
using test::SimProcess;

// Where `font generate` writes the library, relative to the data directory; the tests put
// dir_.path() in front of it to find the file.
const QString kLibrary = QStringLiteral("/E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.bin");

// Each test calls start first, since run, device and fontEntries all use the simulator that start
// launches.
class CliFont : public ::testing::Test {
  protected:
    // Writes savefiles/PORTS.TXT, which maps COM1 to the simulator's device path, and COM.TXT,
    // which holds 1, so that CLI runs with this data directory reach the simulator.
    void start(const QStringList& simArgs) {
        sim_ = std::make_unique<SimProcess>(simArgs);
        ASSERT_TRUE(sim_->started());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("savefiles")));
        QFile ports(dir_.path() + QStringLiteral("/savefiles/PORTS.TXT"));
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write("COM1=" + QFile::encodeName(sim_->devicePath()));
        ports.close();
        QFile com(dir_.path() + QStringLiteral("/savefiles/COM.TXT"));
        ASSERT_TRUE(com.open(QIODevice::WriteOnly));
        // com is closed when it leaves scope at the end of start, so its byte is on disk before
        // any run.
        com.write("1");
    }
    // Every call gets --data-dir first, so the CLI reads the port files written by start; the long
    // steps pass larger timeouts.
    CliResult run(const QStringList& args, int timeoutMs = 20000) {
        return test::RunCli(QStringList{QStringLiteral("--data-dir"), dir_.path()} + args,
                            timeoutMs);
    }
    // Re-parses the simulator's state on each call, so it shows the first device as it stands
    // after the latest CLI run.
    QJsonObject device() const {
        return QJsonDocument::fromJson(sim_->state().toUtf8())
            .object()
            .value(QStringLiteral("devices"))
            .toArray()
            .first()
            .toObject();
    }
    // The log entries of one event kind ("frame", "data") for command 0x91.
    QList<QJsonObject> fontEntries(const QString& event) const {
        // A line that is not a JSON object parses to an empty object and drops out, because its
        // event never matches.
        QList<QJsonObject> entries;
        for (const QString& line : sim_->logLines()) {
            const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
            if (entry.value(QStringLiteral("event")).toString() == event &&
                entry.value(QStringLiteral("command")).toString() == QStringLiteral("0x91")) {
                entries.append(entry);
            }
        }
        return entries;
    }
    // A file that cannot be opened reads as empty, so it shows up as a size mismatch in the
    // assertions.
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    std::unique_ptr<SimProcess> sim_;
};

TEST_F(CliFont, GeneratedLibraryArrivesWholeAndShowsCharacters) {
    start({QStringLiteral("--pace")});
    const CliResult generated = run({QStringLiteral("font"), QStringLiteral("generate")}, 60000);
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    EXPECT_TRUE(generated.out.contains(dir_.path() + kLibrary)) << generated.out.toStdString();
    EXPECT_TRUE(generated.out.contains(QStringLiteral("zk16_9100.H")));
    const QByteArray library = readAll(dir_.path() + kLibrary);
    ASSERT_EQ(library.size(), 17808);

    const CliResult download = run({QStringLiteral("font"), QStringLiteral("download")}, 90000);
    ASSERT_EQ(download.exitCode, 0) << download.err.toStdString();
    EXPECT_TRUE(download.out.contains(QStringLiteral("下载完成")));
    // Progress goes to stderr and the completion line goes only to stdout; the last block reported
    // is 51, matching the 51 headers and data entries below.
    EXPECT_TRUE(download.err.contains(QStringLiteral("block 51 of 51")));
    EXPECT_FALSE(download.err.contains(QStringLiteral("下载完成"))) << download.err.toStdString();

    const QList<QJsonObject> headers = fontEntries(QStringLiteral("frame"));
    const QList<QJsonObject> blocks = fontEntries(QStringLiteral("data"));
    ASSERT_EQ(headers.size(), 51);
    ASSERT_EQ(blocks.size(), 51);
    // Headers number blocks from 0, so the eighth header ends in 07.
    EXPECT_EQ(headers.at(7).value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5BFF9107"));
    for (const QJsonObject& block : blocks) {
        const QJsonObject answer =
            block.value(QStringLiteral("devices")).toArray().first().toObject();
        // The first device answered each block with 55.
        EXPECT_EQ(answer.value(QStringLiteral("reply")).toString(), QStringLiteral("55"));
    }
    const QJsonObject font = device().value(QStringLiteral("font_library")).toObject();
    EXPECT_TRUE(font.value(QStringLiteral("complete")).toBool());
    const QByteArray held = readAll(font.value(QStringLiteral("file")).toString());
    // The device keeps a 208896-byte area, with the library's 17808 bytes at its start and zeros
    // in the remaining 191088.
    ASSERT_EQ(held.size(), 208896);
    EXPECT_EQ(held.left(17808), library);
    EXPECT_EQ(held.mid(17808), QByteArray(208896 - 17808, '\0'));

    const CliResult send =
        run({QStringLiteral("font"), QStringLiteral("send-chars"), QStringLiteral("300")});
    ASSERT_EQ(send.exitCode, 0) << send.err.toStdString();
    const QJsonObject overlay = device().value(QStringLiteral("overlay_characters")).toObject();
    EXPECT_EQ(overlay.value(QStringLiteral("position")).toInt(), 0);
    const QJsonArray codes = overlay.value(QStringLiteral("codes")).toArray();
    // send-chars 300 puts 50 consecutive codes, 300 to 349, at position 0.
    ASSERT_EQ(codes.size(), 50);
    EXPECT_EQ(codes.first().toInt(), 300);
    EXPECT_EQ(codes.last().toInt(), 349);
    EXPECT_EQ(overlay.value(QStringLiteral("drawn_from")).toString(),
              QStringLiteral("downloaded font library"));
    EXPECT_TRUE(QFile::exists(overlay.value(QStringLiteral("png")).toString()));

    const CliResult clear = run({QStringLiteral("font"), QStringLiteral("clear-chars")});
    EXPECT_EQ(clear.exitCode, 0);
    EXPECT_TRUE(device().value(QStringLiteral("overlay_characters")).isNull());
}

TEST_F(CliFont, DeviceThatStopsAcknowledgingAtBlockSeven) {
    // With stop-after=7 the CLI exits 1 with an error naming 7, and the eighth header, block 7, is
    // the last one on the line.
    start({QStringLiteral("--device"), QStringLiteral("0,stop-after=7")});
    QFile file(dir_.path() + QStringLiteral("/short.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // It has the same size as the generated library, so only the device's behaviour differs from
    // the first test.
    file.write(QByteArray(17808, '\x5A'));
    file.close();
    const CliResult download =
        run({QStringLiteral("font"), QStringLiteral("download"), file.fileName()}, 30000);
    EXPECT_EQ(download.exitCode, 1);
    EXPECT_TRUE(download.err.contains(QStringLiteral("返回错误2  7")))
        << download.err.toStdString();
    EXPECT_EQ(fontEntries(QStringLiteral("frame")).size(), 8);
}

TEST_F(CliFont, FilesThatCannotBeSentAreRefusedBeforeTheLine) {
    start({});
    QFile longer(dir_.path() + QStringLiteral("/long.bin"));
    ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
    // This file is one byte more than the 208896 bytes the device holds; for it, the empty file
    // and the missing file, each run exits 2 and names the path.
    longer.write(QByteArray(208897, '\0'));
    longer.close();
    QFile empty(dir_.path() + QStringLiteral("/empty.bin"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const QString& path :
         {longer.fileName(), empty.fileName(), dir_.path() + QStringLiteral("/none.bin")}) {
        const CliResult download = run({QStringLiteral("font"), QStringLiteral("download"), path});
        EXPECT_EQ(download.exitCode, 2) << path.toStdString();
        EXPECT_TRUE(download.err.contains(path)) << download.err.toStdString();
    }
    // None of the three refused runs put a 0x91 frame on the line.
    EXPECT_TRUE(fontEntries(QStringLiteral("frame")).isEmpty());
}

}  // namespace
}  // namespace zimu
