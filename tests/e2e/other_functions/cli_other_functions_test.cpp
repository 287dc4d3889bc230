// zimu-cli's other-functions commands against zimu-sim: frames on the bus, the
// devices' state, the read-back reports, a missing device and the refusals.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_on_sim.h"
#include "line_marker.h"
#include "sim_files.h"

namespace zimu {
namespace {

using test::CliResult;

// Each test runs zimu-cli against a fresh simulator; sim, run and startSim come from
// test::CliOnSim.
class CliOtherFunctions : public ::testing::Test, public test::CliOnSim {
  protected:
    void SetUp() override {
        // The notices pause a tenth of their time; the waits for the device stay real.
        cliBuild = test::CliBuild::QuickNotices;
        // Devices at addresses 5, 7 and 9, which device() reaches as positions 0, 1 and 2 in that
        // order.
        startSim({QStringLiteral("--devices"), QStringLiteral("5,7,9")});
        ASSERT_TRUE(sim->started());
    }

    // The bytes of every frame the bus logged so far, once there are at least count.
    QStringList frameBytes(int count) const {
        // Polls the simulator's frame log until the predicate holds; callers assert the size
        // themselves, so a shortfall shows there.
        return test::WaitForSim(
            [this] { return test::SimFrameBytes(*sim); },
            [count](const QStringList& frames) { return frames.size() >= count; });
    }
    // The device at that bus position.
    QJsonObject device(int position) const {
        // position is the 0-based bus order, not the address: position 1 is address 7.
        return test::SimDevices(*sim).at(position).toObject();
    }
};

// Book rows 1 to 3 get addresses 5, 7, 9 and are checked on, forming the queue that --target queue
// sends to.
TEST_F(CliOtherFunctions, SwitchesReachTheTargetsOneWriteOrTwo) {
    for (const QString& address : {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")}) {
        ASSERT_EQ(run({QStringLiteral("book"), QStringLiteral("add"), address, QStringLiteral("x")})
                      .exitCode,
                  0);
    }
    for (const QString& row : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        ASSERT_EQ(run({QStringLiteral("book"), QStringLiteral("check"), row, QStringLiteral("on")})
                      .exitCode,
                  0);
    }
    // Each step gives the arguments, the exact stdout and the hex of the single frame it must put
    // on the bus; in the first, 0A matches function 10 and 03 05 07 09 the queue's count and
    // addresses.
    const struct {
        QStringList args;
        QString out;
        QString frame;
    } steps[] = {
        {{QStringLiteral("--target"), QStringLiteral("queue"), QStringLiteral("switch"),
          QStringLiteral("10")},
         QStringLiteral("switch: function 10 sent to the queue 5, 7, 9\n"),
         QStringLiteral("5A5BFF13000A03050709")},
        {{QStringLiteral("--target"), QStringLiteral("7"), QStringLiteral("captions"),
          QStringLiteral("off")},
         QStringLiteral("captions: off sent to address 7\n"),
         QStringLiteral("5A5B07190000")},
        {{QStringLiteral("--target"), QStringLiteral("7"), QStringLiteral("display-items"),
          QStringLiteral("16")},
         QStringLiteral("display-items: 全部打开（不保存） sent to address 7\n"),
         QStringLiteral("5A5B0713000700")},
        {{QStringLiteral("--target"), QStringLiteral("queue"), QStringLiteral("display-items"),
          QStringLiteral("2")},
         QStringLiteral("display-items: 仅开静止图文（保存） sent to the queue 5, 7, 9\n"),
         QStringLiteral("5A5BFF13010203050709")},
        {{QStringLiteral("--target"), QStringLiteral("broadcast"), QStringLiteral("video-source"),
          QStringLiteral("5")},
         QStringLiteral("video-source: 内部视频绿屏 sent to all devices\n"),
         QStringLiteral("5A5BFF140500")},
        {{QStringLiteral("--target"), QStringLiteral("queue"), QStringLiteral("reset")},
         QStringLiteral("reset: restart sent to the queue 5, 7, 9\n"),
         QStringLiteral("5A5BFF150503050709")},
    };
    // Every step adds exactly one frame, so frameBytes(++count) waits for it and the size check
    // catches any extra frame.
    int count = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.args.join(u' ').toStdString());
        const CliResult r = run(step.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, step.out);
        // stdout carries the summary, stderr only the completion notice.
        EXPECT_EQ(r.err, QStringLiteral("操作完成\n"));
        const QStringList frames = frameBytes(++count);
        ASSERT_EQ(frames.size(), count);
        EXPECT_EQ(frames.last(), step.frame);
    }
    // Queue and broadcast steps reached all three devices; the queue's display-items 2 came after
    // address 7's 16, so each ends with mask 2, and the single reset counts one restart.
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        const QJsonObject d = device(id);
        EXPECT_EQ(d.value(QStringLiteral("function_switch")).toInt(), 10);
        EXPECT_EQ(d.value(QStringLiteral("video_source")).toInt(), 5);
        EXPECT_EQ(d.value(QStringLiteral("saved_display_mask")).toInt(), 2);
        EXPECT_EQ(d.value(QStringLiteral("display_mask")).toInt(), 2);
        EXPECT_EQ(d.value(QStringLiteral("restarts")).toInt(), 1);
        // Captions went off at 7 only.
        EXPECT_EQ(d.value(QStringLiteral("captions_on")).toBool(), id != 1);
    }
}

// The static caption comes back with its ASCII in full-width forms (AB as ＡＢ) and its line break
// kept.
TEST_F(CliOtherFunctions, ReportsShowWhatWasSentFirst) {
    CliResult r = run({QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--target"),
                       QStringLiteral("7"), QStringLiteral("static"), QStringLiteral("AB\n中")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({QStringLiteral("read-static"), QStringLiteral("7")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("(地址码 7 的设备)  字幕为48x48点阵,信息内容是：\n\nＡＢ\n中\n"));

    r = run({QStringLiteral("--mode"), QStringLiteral("1"), QStringLiteral("--target"),
             QStringLiteral("7"), QStringLiteral("scroll"), QStringLiteral("字幕 1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The address of --target.
    r = run({QStringLiteral("--target"), QStringLiteral("7"), QStringLiteral("report")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("正在读取...\n"));
    // The scroll text "字幕 1" is reported with the space and digit full-width, and its count is 4:
    // 字, 幕, space, 1.
    EXPECT_EQ(r.out, QStringLiteral("          以下是地址码为 7 的字幕信息\n"
                                    "\n"
                                    "滚动字体尺寸：小号\n"
                                    "滚动信息：字幕　１\n"
                                    "滚动字符总数：4\n"
                                    "\n"
                                    "滚动次数：不停滚动\n"
                                    "滚动间歇时间：0秒，间歇功能无效\n"
                                    "滚动垂直位置：0\n"
                                    "字符亮度：最亮\n"
                                    "滚动背景条效果： ⒘无背景全透明\n"
                                    "滚动背景条上端高度：0\n"
                                    "滚动背景条下端高度：0\n"
                                    "字幕显示项：全部显示\n"
                                    "滚动速度：0\n"
                                    "滚动条水平偏移：0\n"
                                    "\n"
                                    "开机显示静止信息时间：保持显示\n"
                                    "\n"
                                    "台标图文尺寸：0 x 0\n"
                                    "台标水平偏移：0\n"
                                    "台标图文垂直位置：0\n"
                                    "台标图文背景效果： ⒈蓝透明背景A\n"
                                    "\n"
                                    "静止信息尺寸（像素）：96 x 101\n"
                                    "静止信息水平偏移：5\n"
                                    "静止信息垂直位置：150\n"
                                    "静止信息背景效果： ⒎绿透明背景C\n"
                                    "静止信息亮度：最亮\n"));

    // A device with nothing on its static layer.
    r = run({QStringLiteral("read-static"), QStringLiteral("9")});
    // Address 9 answered but holds no static caption, so the read succeeds with exit code 0.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("(地址码 9 的设备)  无静止字幕！\n"));
}

// Exit code 1 means a device did not answer; 2 means the arguments were refused and nothing was
// sent.
TEST_F(CliOtherFunctions, MissingDeviceAndRefusals) {
    // Address 3 is not on this bus, which holds only 5, 7 and 9.
    CliResult r = run({QStringLiteral("report"), QStringLiteral("3")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1")))
        << r.err.toStdString();
    r = run({QStringLiteral("read-static")});  // address 0: nobody there
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("(地址码 0 的设备)  通信错误！\n"));
    // The byte after 5A5B is the target, 03 for the report and 00 for read-static; these are the
    // only two frames in this test.
    EXPECT_EQ(frameBytes(2),
              (QStringList{QStringLiteral("5A5B0384FE"), QStringLiteral("5A5B00905509")}));

    // Each refusal gives the arguments and a part of the stderr text expected; this test's book is
    // empty, so the queue target is refused too.
    const struct {
        QStringList args;
        QString error;
    } refusals[] = {
        {{QStringLiteral("report"), QStringLiteral("255")},
         QStringLiteral("这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！")},
        {{QStringLiteral("--target"), QStringLiteral("255"), QStringLiteral("report")},
         QStringLiteral("这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！")},
        {{QStringLiteral("report"), QStringLiteral("256")}, QStringLiteral("ADDR 256")},
        {{QStringLiteral("switch"), QStringLiteral("7")}, QStringLiteral("CODE must be")},
        {{QStringLiteral("switch"), QStringLiteral("18")}, QStringLiteral("CODE must be")},
        {{QStringLiteral("display-items"), QStringLiteral("8")}, QStringLiteral("INDEX must be")},
        {{QStringLiteral("display-items"), QStringLiteral("17")}, QStringLiteral("INDEX must be")},
        {{QStringLiteral("video-source"), QStringLiteral("8")}, QStringLiteral("INDEX must be")},
        {{QStringLiteral("captions"), QStringLiteral("maybe")}, QStringLiteral("give on or off")},
        {{QStringLiteral("--target"), QStringLiteral("queue"), QStringLiteral("switch"),
          QStringLiteral("8")},
         QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！")},
    };
    // Every refusal must exit with 2 and print nothing on stdout.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        r = run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // Nothing more reached the bus.
    EXPECT_EQ(test::SimEntriesBeforeMarker(*sim).size(), 2);
}

}  // namespace
}  // namespace zimu
