// zimu-cli's keypad keys, overlay test and graphic read-back against zimu-sim: the
// bytes on the bus, the device's OSD state afterwards, the lines and exit status.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_on_sim.h"
#include "line_marker.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::CliResult;

class CliKeypad : public ::testing::Test, public test::CliOnSim {
  protected:
    void start(const QStringList& simArgs) { ASSERT_TRUE(startSim(simArgs).started()); }
    // Every frame the bus heard, in order, with what the device made of it.
    QStringList busFrames() const {
        QStringList frames;
        for (const QJsonObject& entry : busEntries()) {
            frames << entry.value(QStringLiteral("bytes")).toString() + QLatin1Char(' ') +
                          entry.value(QStringLiteral("result")).toString();
        }
        return frames;
    }
    QJsonObject device() const { return test::FirstSimDevice(*sim); }
};

TEST_F(CliKeypad, KeysMoveStyleAndSaveTheGraphicAndTheReportReadsItBack) {
    start({QStringLiteral("--devices"), QStringLiteral("7")});
    CliResult r = run({"keypad", "right", "--step", "15"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("keypad right (→): step 15, 位置移动, acknowledged"));
    r = run({"keypad", "down", "--zoom", "--step", "300"});  // refused by the field
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("超过极限值"))) << r.err.toStdString();
    r = run({"--target", "7", "keypad", "style-up", "--style", "S32"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("S33"));
    r = run({"keypad", "left", "--zoom", "--step", "1"});  // a sector: the angle
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({"keypad", "brightness", "6"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({"keypad", "data", "on"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({"keypad", "save"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({"keypad", "style-up", "--style", "34"});  // the last style: nothing sent
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());

    // The terminal gets the report's lines with plain line ends.
    r = run({"read-graphic"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Centre 360 + 15; the sim's sector starts at 90 halves, one less is 44.5 degrees.
    EXPECT_EQ(r.out.trimmed(),
              QStringLiteral("样式：33\n水平：375\n垂直：288\n角度：44.5\n半径：80\n"
                             "颜色：黑色\n叠加数据：开"));

    EXPECT_EQ(busFrames(), (QStringList{
                               "5A5BFFE1010200000F0C accepted",
                               "5A5B07E321 accepted",
                               "5A5BFFE1010101000100 accepted",
                               "5A5BFFE2000606 accepted",
                               "5A5BFFE2010100 accepted",
                               "5A5BFFE4 accepted",
                               "5A5BFFE0 accepted",
                           }));
    const QJsonObject saved = device().value(QStringLiteral("saved_osd")).toObject();
    EXPECT_EQ(saved.value(QStringLiteral("style")).toInt(), 33);
    EXPECT_EQ(saved.value(QStringLiteral("x")).toInt(), 375);
    EXPECT_EQ(saved.value(QStringLiteral("angle_halves")).toInt(), 89);
}

TEST_F(CliKeypad, OverlayTestShowsCharactersUntilCleared) {
    start({QStringLiteral("--devices"), QStringLiteral("7")});
    CliResult r = run({"overlay-test", "--position", "3", "--code", "300", "--count", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject shown = device().value(QStringLiteral("overlay_characters")).toObject();
    EXPECT_EQ(shown.value(QStringLiteral("position")).toInt(), 3);
    EXPECT_EQ(shown.value(QStringLiteral("codes")).toArray(), (QJsonArray{300, 301}));

    r = run({"overlay-test", "--count", "55"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("超过极限值"))) << r.err.toStdString();

    // A frame whose check byte is wrong is not taken, and the log says why.
    r = run({"send", "5A5BFFE60304012C012D07"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({"overlay-clear"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(device().value(QStringLiteral("overlay_characters")).isNull());

    const QStringList log = test::SimEntriesBeforeMarker(*sim);
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log.at(1).contains(QStringLiteral("check 0x06 expected, got 0x07")))
        << log.at(1).toStdString();
    EXPECT_TRUE(log.at(1).contains(QStringLiteral("\"ignored\""))) << log.at(1).toStdString();
}

TEST_F(CliKeypad, NoAnswerSendsNoStyleAndReportsTheCommunicationError) {
    start({QStringLiteral("--device"), QStringLiteral("7,silent")});
    CliResult r = run({"--target", "7", "keypad", "mu"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("通信错误！"));
    r = run({"read-graphic"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("通信错误！"));
    r = run({"keypad", "up"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("zimu 错误"));
    // Only the two reads and the arrow reached the bus: no style frame.
    EXPECT_EQ(busFrames(), (QStringList{"5A5BFFE0 accepted", "5A5BFFE0 accepted",
                                        "5A5BFFE1010300000F0D accepted"}));
}

}  // namespace
}  // namespace zimu
