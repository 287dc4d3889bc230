// zimu-sim --screen: each device's screen as a PNG, redrawn after the frames that change
// it and a few times a second while a caption scrolls; zimu-cli --screen draws the same
// caption box without sending.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include "cli_on_sim.h"
#include "sim_files.h"

namespace zimu {
namespace {

constexpr QRgb kBlack = 0xFF000000;

class SimScreen : public ::testing::Test, public test::CliOnSim {
  protected:
    void SetUp() override {
        cliBuild = test::CliBuild::QuickNotices;
        screens_ = dir.filePath(QStringLiteral("screens"));
        startSim({QStringLiteral("--screen"), screens_});
        ASSERT_TRUE(sim && sim->started());
    }
    QString screenFile() const { return QDir(screens_).filePath(QStringLiteral("dev0.png")); }
    QImage screen() const { return QImage(screenFile()); }
    QImage screenOnce(const std::function<bool(const QImage&)>& done, int timeoutMs = 3000) const {
        return test::WaitForSim([this] { return screen(); }, done, timeoutMs);
    }
    QByteArray screenHash() const {
        QFile file(screenFile());
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                   : QByteArray();
    }
    // How many different pictures the file showed while sampled for ms.
    int versionsWithin(int ms) const {
        QSet<QByteArray> seen;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            seen.insert(screenHash());
            QThread::msleep(20);
        }
        return static_cast<int>(seen.size());
    }

    QString screens_;
};

TEST_F(SimScreen, AStaticCaptionAppearsInItsBoxAsZimuCliDrawsItBeforeSending) {
    const QImage first = screenOnce([](const QImage& s) { return !s.isNull(); });
    ASSERT_EQ(first.size(), QSize(872, 625)) << "no screen at start";
    const QRect box(100, 120, 4 * 48, 48);  // four characters of the large font
    const QStringList send = {QStringLiteral("--mode"),       QStringLiteral("2"),
                              QStringLiteral("--target"),     QStringLiteral("0"),
                              QStringLiteral("static"),       QStringLiteral("静止字幕"),
                              QStringLiteral("--x"),          QStringLiteral("100"),
                              QStringLiteral("--y"),          QStringLiteral("120"),
                              QStringLiteral("--background"), QStringLiteral("4")};

    // --screen draws the screen and sends nothing.
    const QString drawn = dir.filePath(QStringLiteral("cli-screen.png"));
    const test::CliResult preview = run(send + QStringList{QStringLiteral("--screen"), drawn});
    ASSERT_EQ(preview.exitCode, 0) << preview.err.toStdString();
    // The picture is the result: its path on stdout.
    EXPECT_EQ(preview.out, QStringLiteral("screen of 872 x 625 dots written to %1\n").arg(drawn));
    EXPECT_TRUE(busEntries().isEmpty());
    const QImage cli(drawn);
    ASSERT_EQ(cli.size(), QSize(872, 625));
    EXPECT_EQ(cli.pixel(box.topLeft()), kBlack);
    EXPECT_EQ(cli.pixel(box.bottomRight()), kBlack);
    EXPECT_NE(cli.pixel(box.right() + 1, box.top()), kBlack);

    const test::CliResult sent = run(send);
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const QImage shown = screenOnce(
        [&](const QImage& s) { return !s.isNull() && s.pixel(box.topLeft()) == kBlack; });
    ASSERT_EQ(shown.pixel(box.topLeft()), kBlack) << "the caption did not reach the screen";
    // The device's screen and zimu-cli's agree dot for dot inside the caption's box.
    EXPECT_EQ(shown.copy(box), cli.copy(box));
    // Outside it the video is as it was (the on-screen graphic aside, far from the box).
    EXPECT_EQ(shown.copy(0, 0, 872, 100), first.copy(0, 0, 872, 100));

    // "⒔ 关闭静止字幕" (function switch 12) takes it off the screen again.
    ASSERT_EQ(run({QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("switch"),
                   QStringLiteral("12")})
                  .exitCode,
              0);
    const QImage off = screenOnce(
        [&](const QImage& s) { return !s.isNull() && s.pixel(box.topLeft()) != kBlack; });
    EXPECT_EQ(off.copy(box), first.copy(box));
}

TEST_F(SimScreen, TheVideoSourceShowsAndAScrollingCaptionIsRedrawnAFewTimesASecond) {
    ASSERT_EQ(run({QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("video-source"),
                   QStringLiteral("2")})
                  .exitCode,
              0);
    const QImage blue =
        screenOnce([](const QImage& s) { return !s.isNull() && s.pixel(0, 0) == 0xFF0000C0; });
    ASSERT_EQ(blue.pixel(0, 0), 0xFF0000C0);
    // Nothing moves: the file stays as it is.
    EXPECT_EQ(versionsWithin(600), 1);

    const test::CliResult sent =
        run({QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--target"),
             QStringLiteral("0"), QStringLiteral("scroll"), QStringLiteral("滚动字幕")});
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    ASSERT_TRUE(test::WaitForSimDevice(*sim, 0,
                                       [](const QJsonObject& d) {
                                           return d.value(QStringLiteral("shows"))
                                               .toObject()
                                               .contains(QStringLiteral("scrolling_caption"));
                                       })
                    .value(QStringLiteral("shows"))
                    .toObject()
                    .contains(QStringLiteral("scrolling_caption")));
    // Every 250 ms while it scrolls: about four new pictures a second, never dozens.
    const int versions = versionsWithin(1200);
    EXPECT_GE(versions, 3);
    EXPECT_LE(versions, 8);

    // "⒏ 关闭字幕": the caption goes and the screen stands still again.
    ASSERT_EQ(run({QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("captions"),
                   QStringLiteral("off")})
                  .exitCode,
              0);
    QThread::msleep(400);
    EXPECT_EQ(versionsWithin(700), 1);
}

}  // namespace
}  // namespace zimu
