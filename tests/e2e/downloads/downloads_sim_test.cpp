// The downloads through a real SerialLink against zimu-sim: what the devices
// logged and now show, compared dot by dot with what was packed.
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/character_download.h"
#include "graphics/picture_download.h"
#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "operations/device_setup.h"
#include "recording_operator.h"
#include "sim_pictures.h"
#include "sim_process.h"
#include "test_pictures.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::SimProcess;

bool InvertedCheckerboard(int x, int y) {
    return !test::Checkerboard(x, y);
}

class DownloadsAgainstSim : public ::testing::Test {
  protected:
    DownloadsAgainstSim() : link_(MakePosixSerialPort(), op_) {}

    void attach(const SimProcess& sim) { link_.setDevicePath(sim.devicePath()); }
    QString picture(const QString& name, const std::function<bool(int, int)>& isBlack) {
        return test::WriteTestPicture(dir_.path(), name, 100, 40, isBlack);
    }
    DownloadResult downloadPicture(const QString& path, const TargetSet& targets = {}) {
        op_.files.push_back(path);
        return DownloadPicture(link_, op_, surface_, targets, PictureValues{});
    }
    static TargetSet oneAddress(std::uint8_t address) {
        TargetSet targets = TargetSetFor(TargetChoice::OneAddress);
        targets.address = address;
        return targets;
    }
    static bool showsGraphic(const QJsonObject& device) {
        return !test::ShownPng(device).isEmpty();
    }

    QTemporaryDir dir_;
    RecordingOperator op_;
    SerialLink link_;
    DrawingSurface surface_;
};

TEST_F(DownloadsAgainstSim, PictureArrivesWithTheExactHeaderAndDots) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    attach(sim);
    const DownloadResult result =
        downloadPicture(picture(QStringLiteral("a.png"), test::Checkerboard));
    ASSERT_EQ(result.status.outcome, Outcome::Done);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载成功！")});

    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5BFF880E0028000101D6010000000000F1"));
    const QList<QJsonObject> data = test::SimLog(sim, QStringLiteral("data"), 0x88);
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data[0].value(QStringLiteral("length")).toInt(), 14 * 40 + 1);
    // The restart comes after the download, and the picture stays through it.
    const QList<QJsonObject> restarts = test::SimLog(sim, QStringLiteral("frame"), 0xE5);
    ASSERT_EQ(restarts.size(), 1);
    EXPECT_GT(restarts[0].value(QStringLiteral("ms")).toInteger(),
              data[0].value(QStringLiteral("ms")).toInteger() - 1);

    const QJsonObject device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return d.value(QStringLiteral("restarts")).toInt() == 1;
    });
    EXPECT_EQ(device.value(QStringLiteral("restarts")).toInt(), 1);
    const QJsonObject graphic = test::ShownGraphic(device);
    EXPECT_EQ(graphic.value(QStringLiteral("columns")).toInt(), 112);
    EXPECT_EQ(graphic.value(QStringLiteral("rows")).toInt(), 40);
    EXPECT_EQ(graphic.value(QStringLiteral("x")).toInt(), 1);
    EXPECT_EQ(graphic.value(QStringLiteral("y")).toInt(), 470);
    EXPECT_EQ(test::ShownPng(device), sim.statePath() + QStringLiteral(".dev0.png"));
    EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), result.dots), 0);
}

TEST_F(DownloadsAgainstSim, QueueOf3And9GetsThePictureAndDevice12DoesNot) {
    // Two echoes would collide; device 9 hears and keeps the picture but stays silent.
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("3,9,12"),
                    QStringLiteral("--device"), QStringLiteral("9,silent")});
    ASSERT_TRUE(sim.started());
    attach(sim);
    TargetSet targets = TargetSetFor(TargetChoice::Queue);
    targets.queue = QByteArray::fromHex("0309");
    const DownloadResult result =
        downloadPicture(picture(QStringLiteral("a.png"), test::Checkerboard), targets);
    EXPECT_EQ(result.status.outcome, Outcome::Done);

    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5BFF880E0028000101D6010002000000F30309"));
    for (int id : {0, 1}) {
        const QJsonObject device = test::WaitForSimDevice(sim, id, showsGraphic);
        EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), result.dots), 0) << id;
    }
    EXPECT_FALSE(showsGraphic(test::SimDevice(sim, 2)));
}

// The restarts the devices heard (E5, or 15 with any sub-function), as hex, once
// everything sent so far has reached them (the line marker: once for each simulator).
QStringList RestartFrames(const SimProcess& sim) {
    QStringList restarts;
    for (const QString& frame : test::SimFramesBeforeMarker(sim)) {
        const QString command = frame.mid(6, 2);
        if (frame.startsWith(QStringLiteral("5A5B")) &&
            (command == QStringLiteral("E5") || command == QStringLiteral("15"))) {
            restarts << frame;
        }
    }
    return restarts;
}

// A bus of three devices: a picture restarts only its targets (the others keep what
// they show); a broadcast restarts all of them, and their echoes and acknowledgements,
// which come together, are answers, not a failure. The characters restart nobody.
TEST_F(DownloadsAgainstSim, OnABusOnlyTheTargetsRestart) {
    TargetSet queue3And9 = TargetSetFor(TargetChoice::Queue);
    queue3And9.queue = QByteArray::fromHex("0309");
    struct Case {
        const char* name;
        TargetSet targets;
        QStringList restartFrames;
        QList<int> targeted;  // devices 0, 3, 9: 1 when the picture is theirs
    };
    const Case cases[] = {
        {"broadcast", TargetSet{}, {QStringLiteral("5A5BFFE5")}, {1, 1, 1}},
        {"device 3", oneAddress(3), {QStringLiteral("5A5B03150500")}, {0, 1, 0}},
        {"queue 3, 9", queue3And9, {QStringLiteral("5A5BFF1505020309")}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim({QStringLiteral("--devices"), QStringLiteral("0,3,9")});
        ASSERT_TRUE(sim.started());
        attach(sim);
        op_.clear();
        const DownloadResult picture =
            downloadPicture(this->picture(QStringLiteral("a.png"), test::Checkerboard), c.targets);
        EXPECT_EQ(picture.status.outcome, Outcome::Done);
        EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载成功！")});
        const QJsonArray devices = test::WaitForSimDevices(sim, [&](const QJsonArray& now) {
            for (int id = 0; id < 3; ++id) {
                if (now[id].toObject().value(QStringLiteral("restarts")).toInt() !=
                    c.targeted[id]) {
                    return false;
                }
            }
            return true;
        });
        for (int id = 0; id < 3; ++id) {
            const QJsonObject device = devices[id].toObject();
            EXPECT_EQ(device.value(QStringLiteral("restarts")).toInt(), c.targeted[id]) << id;
            // A device that was not a target shows nothing (no picture file to compare).
            EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), picture.dots),
                      c.targeted[id] == 1 ? 0 : -1)
                << id;
        }

        CharacterDownload panel;
        panel.captionText = QStringLiteral("AB");
        panel.glyphs.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
        panel.sendMode = 4;
        op_.clear();
        const DownloadResult characters =
            DownloadCharacters(link_, op_, surface_, c.targets, panel);
        EXPECT_EQ(characters.status.outcome, Outcome::Done);
        EXPECT_EQ(characters.failedAddresses, QString());
        EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
        // The picture's restart, and none after the characters.
        EXPECT_EQ(RestartFrames(sim), c.restartFrames);
        EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x88).size(), 2);
    }
}

TEST_F(DownloadsAgainstSim, DownloadCutOffHalfwayLeavesThePreviousPicture) {
    // The first download (18 + 561 bytes) and its restart (4) arrive whole; the
    // line closes 200 bytes into the second one's dots.
    SimProcess sim({QStringLiteral("--close-after"), QString::number(18 + 561 + 4 + 18 + 200)});
    ASSERT_TRUE(sim.started());
    attach(sim);
    const DownloadResult first =
        downloadPicture(picture(QStringLiteral("first.png"), test::Checkerboard));
    ASSERT_EQ(first.status.outcome, Outcome::Done);
    const QString png = test::ShownPng(test::WaitForSimDevice(sim, 0, showsGraphic));
    ASSERT_EQ(test::DotsDiffering(png, first.dots), 0);

    op_.clear();
    const DownloadResult second =
        downloadPicture(picture(QStringLiteral("second.png"), InvertedCheckerboard));
    // The line went away under the write, or the echo never came.
    EXPECT_TRUE(second.status.outcome == Outcome::PortFailed ||
                second.status.outcome == Outcome::NoAnswer)
        << static_cast<int>(second.status.outcome);
    EXPECT_TRUE(second.sent);
    EXPECT_EQ(op_.messages().last(), QStringLiteral("下载出错，请重试或通信出错！"));

    const QJsonObject device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return d.value(QStringLiteral("delivery")).toString() == QStringLiteral("01");
    });
    EXPECT_EQ(device.value(QStringLiteral("delivery")).toString(), QStringLiteral("01"));
    EXPECT_EQ(device.value(QStringLiteral("picture_downloads")).toInt(), 1);
    EXPECT_EQ(test::ShownPng(device), png);
    EXPECT_EQ(test::DotsDiffering(png, first.dots), 0);
    EXPECT_GT(test::DotsDiffering(png, second.dots), 0);
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("incomplete")).size(), 1);
}

// On a slow line the dots take seconds to leave; the 3000 ms for the echo count from
// then, and the restart gets the restart's answer, not the echo.
TEST_F(DownloadsAgainstSim, PictureOverAPacedSlowLineSucceeds) {
    struct Case {
        int rate;
        int width;
        int height;
        int dotBytes;  // with their check byte; the time is theirs and the header's
    };
    const Case cases[] = {
        {9600, 200, 100, 26 * 100 + 1},  // 2.7 s
        {1200, 120, 25, 16 * 25 + 1},    // 3.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        SimProcess sim(
            {QStringLiteral("--baud"), QString::number(c.rate), QStringLiteral("--pace")});
        ASSERT_TRUE(sim.started());
        attach(sim);
        ASSERT_TRUE(link_.setBaudRate(c.rate));
        op_.clear();
        const QString path = test::WriteTestPicture(dir_.path(), QStringLiteral("slow.png"),
                                                    c.width, c.height, test::Checkerboard);
        const DownloadResult result = downloadPicture(path);
        EXPECT_EQ(result.status.outcome, Outcome::Done);
        EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载成功！")});

        const QList<QJsonObject> data = test::SimLog(sim, QStringLiteral("data"), 0x88);
        ASSERT_EQ(data.size(), 1);
        EXPECT_EQ(data[0].value(QStringLiteral("length")).toInt(), c.dotBytes);
        const QJsonObject device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
            return d.value(QStringLiteral("restarts")).toInt() == 1;
        });
        EXPECT_EQ(device.value(QStringLiteral("restarts")).toInt(), 1);
        EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), result.dots), 0);
    }
}

// The line closes a few bytes into the dots: the failure is shown once, and no restart
// follows (it could only fail again, or wait out a stalled line a second time).
TEST_F(DownloadsAgainstSim, LineFailingUnderTheDownloadEndsItWithoutARestart) {
    SimProcess sim({QStringLiteral("--close-after"), QString::number(18 + 100)});
    ASSERT_TRUE(sim.started());
    attach(sim);
    // 52 x 200 bytes of dots: the writes are still going when the line closes.
    const QString path = test::WriteTestPicture(dir_.path(), QStringLiteral("big.png"), 400, 200,
                                                test::Checkerboard);
    const DownloadResult result = downloadPicture(path);
    EXPECT_EQ(result.status.outcome, Outcome::PortFailed);
    EXPECT_EQ(op_.messages(),
              (QStringList{QStringLiteral("串口") + sim.devicePath() +
                               QStringLiteral("写入失败：设备已断开或不再接收数据。"),
                           QStringLiteral("下载出错，请重试或通信出错！")}));
    EXPECT_FALSE(link_.isOpen());
    EXPECT_TRUE(test::SimLog(sim, QStringLiteral("frame"), 0xE5).isEmpty());
}

TEST_F(DownloadsAgainstSim, CharactersToDevice7AsBootGraphicAndATemporaryOneAfterIt) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    ASSERT_TRUE(sim.started());
    attach(sim);
    CharacterDownload panel;
    panel.captionText = QStringLiteral("中中");
    panel.glyphs.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    panel.sendMode = 5;
    panel.displayTime = 300;
    const DownloadResult boot = DownloadCharacters(link_, op_, surface_, oneAddress(7), panel);
    ASSERT_EQ(boot.status.outcome, Outcome::Done);
    ASSERT_EQ(boot.dots.columns, 72);
    EXPECT_EQ(boot.failedAddresses, QString());  // the delivery query answered 00
    EXPECT_TRUE(op_.messages().isEmpty());

    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x88);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5B0788090020000101D626020001012CF7"));
    const QList<QJsonObject> data = test::SimLog(sim, QStringLiteral("data"), 0x88);
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data[0].value(QStringLiteral("answers")).toInt(), 0);  // no echo in static mode
    QJsonObject device = test::WaitForSimDevice(sim, 0, showsGraphic);
    const QJsonObject graphic = test::ShownGraphic(device);
    EXPECT_EQ(graphic.value(QStringLiteral("static_mode")).toInt(), 2);
    EXPECT_EQ(graphic.value(QStringLiteral("boot")).toInt(), 1);
    EXPECT_EQ(graphic.value(QStringLiteral("display_time")).toInt(), 300);
    EXPECT_EQ(graphic.value(QStringLiteral("appearance")).toInt(), 6 + 32);
    EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), boot.dots), 0);

    // A temporary picture shows until the next restart brings the boot graphic back.
    panel.captionText = QStringLiteral("AB");
    panel.sendMode = 4;
    panel.displayTime = 0;
    const DownloadResult temporary = DownloadCharacters(link_, op_, surface_, oneAddress(7), panel);
    ASSERT_EQ(temporary.status.outcome, Outcome::Done);
    device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return test::ShownGraphic(d).value(QStringLiteral("static_mode")).toInt() == 1;
    });
    EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), temporary.dots), 0);
    EXPECT_TRUE(RestartDevice(link_, op_).done());
    device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return test::ShownGraphic(d).value(QStringLiteral("static_mode")).toInt() == 2;
    });
    EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), boot.dots), 0);
}

}  // namespace
}  // namespace zimu
