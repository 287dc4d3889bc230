// zimu-cli's address book, scan and delivery check as a script uses them,
// against zimu-sim: stdout, stderr, exit status, the files and what the devices heard.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cli_on_sim.h"
#include "line_marker.h"
#include "sim_log.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::CliResult;
using test::SimProcess;

// The fixture supplies dir, run, put, bytesOf and startSim; only the time-out for zimu-cli runs is
// changed here.
class CliTargets : public ::testing::Test, public test::CliOnSim {
  protected:
    CliTargets() { cliTimeoutMs = 15000; }
};

TEST_F(CliTargets, TwentyAddsAtOnceAllSurvive) {
    // All twenty processes start before any is waited on, so their adds to data.txt overlap and
    // each must still keep its row.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 1; i <= 20; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(ZIMU_CLI_PATH),
                       {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("book"),
                        QStringLiteral("add"), QString::number(i), QStringLiteral("d%1").arg(i)});
        runs.push_back(std::move(process));
    }
    for (auto& process : runs) {
        ASSERT_TRUE(process->waitForFinished(30000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const QList<QByteArray> lines = bytesOf(QStringLiteral("data.txt")).split('\n');
    // Twenty rows of two lines give 40 lines ending in LF; splitting on '\n' leaves one empty part
    // after the last, hence 41.
    ASSERT_EQ(lines.size(), 41);  // 20 rows of two lines, each ended by CR LF
    QSet<QByteArray> rows;
    for (int i = 0; i + 1 < 40; i += 2) {
        rows.insert(lines[i] + lines[i + 1]);
    }
    // Row order is free; only the set of rows is compared.
    for (int i = 1; i <= 20; ++i) {
        EXPECT_TRUE(rows.contains(QByteArray::number(i) + "\rd" + QByteArray::number(i) + "\r"))
            << i;
    }
}

TEST_F(CliTargets, BookRoundTrip) {
    CliResult r = run({QStringLiteral("book"), QStringLiteral("add"), QStringLiteral("7"),
                       QStringLiteral("大厅")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("设备地址队列 -- 共有1条记录\n"));
    r = run({QStringLiteral("book"), QStringLiteral("add"), QStringLiteral("200"),
             QStringLiteral("room 1")});
    EXPECT_EQ(r.exitCode, 0);
    r = run({QStringLiteral("book"), QStringLiteral("check"), QStringLiteral("2"),
             QStringLiteral("on")});
    EXPECT_EQ(r.exitCode, 0);
    // check prints the changed row: its number, [x], its address and its name.
    EXPECT_EQ(r.out, QStringLiteral("2\t[x]\t200\troom 1\n"));
    r = run({QStringLiteral("book"), QStringLiteral("modify"), QStringLiteral("1"),
             QStringLiteral("8"), QStringLiteral("门厅")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("共有2条记录\n"));

    // Each row is stored as address then name, every line ended by CR LF; the Chinese name is
    // compared as the raw bytes in the file.
    EXPECT_EQ(bytesOf(QStringLiteral("data.txt")),
              QByteArray("8\r\n") + QByteArray::fromHex("C3C5CCFC") + "\r\n200\r\nroom 1\r\n");
    // One character per row in row order, 1 for checked and 0 for not: row 2 was checked, row 1
    // was not.
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Lv1Checked.TXT")), QByteArray("01"));

    r = run({QStringLiteral("book"), QStringLiteral("list")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("设备地址队列 -- 共有2条设备地址记录\n"
                                    "1\t[ ]\t8\t门厅\n"
                                    "2\t[x]\t200\troom 1\n"));
}

TEST_F(CliTargets, BookRefusesWhatTheWindowRefuses) {
    struct Case {
        const char* address;
        const char16_t* message;
    };
    // 300 and 255 are numbers out of range with their own messages; abc and -5 are not decimal
    // numbers at all.
    const Case cases[] = {
        {"300", u"错误 地址码不能大于255"},
        {"abc", u"错误 地址码必须为0-254的十进制数"},
        {"255", u"错误 地址码不能大于254"},
        {"-5", u"错误 地址码必须为0-254的十进制数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const CliResult r = run({QStringLiteral("book"), QStringLiteral("add"),
                                 QString::fromLatin1(c.address), QStringLiteral("x")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // No refused add may create data.txt.
    EXPECT_EQ(bytesOf(QStringLiteral("data.txt")), QByteArray("<missing>"));

    ASSERT_EQ(run({QStringLiteral("book"), QStringLiteral("add"), QStringLiteral("12"),
                   QStringLiteral("a")})
                  .exitCode,
              0);
    // A second row with an existing address is refused with status 2.
    const CliResult twice = run(
        {QStringLiteral("book"), QStringLiteral("add"), QStringLiteral("12"), QStringLiteral("b")});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.err.contains(QStringLiteral("地址码已存在，不能重复！")));
    // Deleting row 5 of a one-row book also fails with status 2.
    const CliResult noRow =
        run({QStringLiteral("book"), QStringLiteral("delete"), QStringLiteral("5")});
    EXPECT_EQ(noRow.exitCode, 2);
}

TEST_F(CliTargets, DeleteNeedsYes) {
    ASSERT_EQ(run({QStringLiteral("book"), QStringLiteral("add"), QStringLiteral("12"),
                   QStringLiteral("a")})
                  .exitCode,
              0);
    // Without --yes the delete stops at the confirmation question, exits 2 and leaves the file as
    // it was.
    CliResult r = run({QStringLiteral("book"), QStringLiteral("delete"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("真的要删除地址为 12 的记录吗？")));
    EXPECT_EQ(bytesOf(QStringLiteral("data.txt")), QByteArray("12\r\na\r\n"));

    r = run({QStringLiteral("--yes"), QStringLiteral("book"), QStringLiteral("delete"),
             QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0);
    // Deleting the only row leaves an empty file rather than no file.
    EXPECT_EQ(bytesOf(QStringLiteral("data.txt")), QByteArray());
}

TEST_F(CliTargets, ScanPrintsTheReportAndKeepsTheStoredChoice) {
    // One simulated device at address 2, while the book below holds 1, 2 and 3, all checked by
    // 111.
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("2")});
    ASSERT_TRUE(sim.started());
    put(QStringLiteral("data.txt"), "1\r\na\r\n2\r\nb\r\n3\r\nc\r\n");
    put(QStringLiteral("savefiles/Lv1Checked.TXT"), "111");
    put(QStringLiteral("savefiles/Gb_Dl_Dz.TXT"), "0");

    const CliResult r = run({QStringLiteral("scan")});
    EXPECT_EQ(r.exitCode, 1);  // two devices did not answer
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("您共选择了3个设备\n"
                                        "已连接设备：1个\n"
                                        "未连接设备：2个\n\n"
                                        "已连接设备地址码包括：[2]、\n\n"
                                        "未连接设备地址码包括：[1]、[3]、\n\n"
                                        "如果错误请检查：\n")))
        << r.out.toStdString();
    // After the report, the addresses that answered on one line.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("\nanswered: 2 (1 of 3 devices)\n")))
        << r.out.toStdString();
    // The scan must leave the stored choice in Gb_Dl_Dz.TXT as it was.
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Gb_Dl_Dz.TXT")), QByteArray("0"));
    // One frame per checked address, three in all, whether or not a device answered.
    EXPECT_EQ(test::WaitForSimFrames(sim, 3).size(), 3);
}

TEST_F(CliTargets, TestOkWithTargetOption) {
    // Device 7 with defaults and device 9 answering the delivery check with 0x05, which zimu-cli
    // does not take as confirmation.
    SimProcess& sim = startSim({QStringLiteral("--devices"), QStringLiteral("7"),
                                QStringLiteral("--device"), QStringLiteral("9,delivery=0x05")});
    ASSERT_TRUE(sim.started());

    CliResult r = run({QStringLiteral("--target"), QStringLiteral("7"), QStringLiteral("test-ok")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("test-ok: every target received the last frame\n"));

    r = run({QStringLiteral("--target"), QStringLiteral("9"), QStringLiteral("test-ok")});
    EXPECT_EQ(r.exitCode, 1);
    // stdout lists each unconfirmed address followed by a comma.
    EXPECT_EQ(r.out, QStringLiteral("9,\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("not confirmed by device 9\n")));

    // The stored queue choice, with 7 and 9 checked.
    put(QStringLiteral("data.txt"), "7\r\na\r\n9\r\nb\r\n");
    put(QStringLiteral("savefiles/Lv1Checked.TXT"), "11");
    put(QStringLiteral("savefiles/Gb_Dl_Dz.TXT"), "2");
    r = run({QStringLiteral("test-ok")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("9,\n"));

    // Four frames: one from each --target run, then 7 and 9 from the queue run, in book order.
    const auto frames = test::WaitForSimFrames(sim, 4);
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(test::FrameBytes(frames[2]), QStringLiteral("5A5B07D2"));
    EXPECT_EQ(test::FrameBytes(frames[3]), QStringLiteral("5A5B09D2"));

    // Broadcast asks nobody.
    r = run({QStringLiteral("--target"), QStringLiteral("broadcast"), QStringLiteral("test-ok")});
    EXPECT_EQ(r.exitCode, 0);
    // No new frame reaches the simulator, so the count stays at four.
    EXPECT_EQ(test::SimEntriesBeforeMarker(sim).size(), 4);
}

TEST_F(CliTargets, TestOkWithAnEmptyQueueOrABadTarget) {
    // No book exists, so the queue target has nothing to ask and exits with status 2.
    CliResult r =
        run({QStringLiteral("--target"), QStringLiteral("queue"), QStringLiteral("test-ok")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！")));

    // 300 is no valid address, and the error names the --target option.
    r = run({QStringLiteral("--target"), QStringLiteral("300"), QStringLiteral("test-ok")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--target")));
}

}  // namespace
}  // namespace zimu
