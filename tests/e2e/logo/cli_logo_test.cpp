// zimu-cli qr, logo and display-params against zimu-sim: what the device holds, the
// frames it received, and zbar reading the QR code back from the device's dots and
// from "EWM.bmp".
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "sim_files.h"
#include "sim_pictures.h"
#include "sim_process.h"
#include "zbar.h"

namespace zimu {
namespace {

using test::CliResult;
using test::RunCli;
using test::SimProcess;

const QString kWebAddress = QStringLiteral("https://example.com/guide?id=42&lang=zh-CN#top");
const QString kChineseText = QStringLiteral("扫描二维码，查看服务指南：北京市海淀区中关村大街1号");

class CliLogo : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("savefiles"))); }

    CliResult run(const SimProcess& sim, const QStringList& args) {
        return RunCli(QStringList{QStringLiteral("--data-dir"), dir_.path(),
                                  QStringLiteral("--device"), sim.devicePath()} +
                          args,
                      30000);
    }
    QString ewm() const { return dir_.filePath(QStringLiteral("EWM.bmp")); }
    static QJsonObject logoOf(const QJsonObject& device) {
        return device.value(QStringLiteral("shows"))
            .toObject()
            .value(QStringLiteral("logo"))
            .toObject();
    }

    QTemporaryDir dir_;
};

TEST_F(CliLogo, QrCodeReachesTheDeviceAndDecodesToTheTypedText) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    int sent = 0;
    for (const QString& text : {kWebAddress, kChineseText}) {
        SCOPED_TRACE(text.toStdString());
        const CliResult result =
            run(sim, {QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("qr"), text});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, QStringLiteral("QR code (二维码或台标) sent to address 0: 96 x 128 "
                                             "dots at x 720, y 470, every 0 s for 20 s\n"));
        ++sent;
        const QJsonObject device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
            return d.value(QStringLiteral("logo_downloads")).toInt() == sent;
        });
        const QJsonObject logo = logoOf(device);
        EXPECT_EQ(logo.value(QStringLiteral("columns")).toInt(), 96);
        EXPECT_EQ(logo.value(QStringLiteral("rows")).toInt(), 128);
        EXPECT_EQ(logo.value(QStringLiteral("look")).toInt(), 0x87);
        EXPECT_EQ(logo.value(QStringLiteral("show_s")).toInt(), 20);
        EXPECT_EQ(test::DecodeWithZbar(logo.value(QStringLiteral("png")).toString()), text);
        EXPECT_EQ(test::DecodeWithZbar(ewm()), text);
    }
    // After the delivery check, the targets were restarted.
    const QList<QJsonObject> restarts = test::SimLog(sim, QStringLiteral("frame"), 0x15);
    EXPECT_EQ(restarts.size(), 2);
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0xD2).size(), 2);

    // Too long for the default height: refused, nothing reaches the device, EWM.bmp kept.
    QFile before(ewm());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    const CliResult tooLong = run(sim, {QStringLiteral("qr"), QString(1000, QLatin1Char('z'))});
    EXPECT_EQ(tooLong.exitCode, 2);
    EXPECT_TRUE(tooLong.err.contains(QStringLiteral("图片高度为96时画不下，图片高度至少应为")))
        << tooLong.err.toStdString();
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x89).size(), 2);
    QFile after(ewm());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

TEST_F(CliLogo, LogoThenItsDisplayParameters) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("12")});
    ASSERT_TRUE(sim.started());
    QImage picture(1000, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 1000; x += 2) {
        picture.setPixel(x, 150, qRgb(0, 0, 0));
    }
    const QString file = dir_.filePath(QStringLiteral("station.png"));
    ASSERT_TRUE(picture.save(file));
    const CliResult logo =
        run(sim, {QStringLiteral("--target"), QStringLiteral("12"), QStringLiteral("logo"), file,
                  QStringLiteral("--background"), QStringLiteral("⒎无背景全透明"),
                  QStringLiteral("--brightness"), QStringLiteral("0"), QStringLiteral("--time"),
                  QStringLiteral("30")});
    ASSERT_EQ(logo.exitCode, 0) << logo.err.toStdString();
    EXPECT_EQ(logo.out,
              QStringLiteral("logo %1 (二维码或台标) sent to address 12: 320 x 96 dots at "
                             "x 720, y 470, background \"⒎无背景全透明\", brightness "
                             "\"⒈字符最亮\", every 0 s for 20 s, shown for 30 s\n")
                  .arg(file));
    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x89);
    ASSERT_EQ(headers.size(), 1);
    // 320 x 96 dots, 720 / 470, look 06, mode 0, display time 30 (00 1E), 0 and 20.
    EXPECT_EQ(headers[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5B0C89280060") + QStringLiteral("02D001D606000000001E00000014") +
                  QStringLiteral("%1")
                      .arg(0x28 ^ 0x00 ^ 0x60 ^ 0x02 ^ 0xD0 ^ 0x01 ^ 0xD6 ^ 0x06 ^ 0x1E ^ 0x14, 2,
                           16, QLatin1Char('0'))
                      .toUpper());
    QJsonObject device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return d.value(QStringLiteral("logo_downloads")).toInt() == 1;
    });
    EXPECT_EQ(logoOf(device).value(QStringLiteral("columns")).toInt(), 320);
    EXPECT_EQ(logoOf(device)
                  .value(QStringLiteral("display_time"))
                  .toObject()
                  .value(QStringLiteral("seconds")),
              30);

    const CliResult params =
        run(sim, {QStringLiteral("--target"), QStringLiteral("12"),
                  QStringLiteral("display-params"), QStringLiteral("--logo-panel")});
    ASSERT_EQ(params.exitCode, 0) << params.err.toStdString();
    // The lists' entries as the panel shows them.
    EXPECT_EQ(params.out, QStringLiteral("display parameters sent to address 12: x 720, y 470, "
                                         "background \"⒏背景白色\", brightness \"⒌黑色字符\"\n"));
    const QList<QJsonObject> frames = test::SimLog(sim, QStringLiteral("frame"), 0x8B);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5B0C8B02D001D687000100"));
    device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
        return logoOf(d).value(QStringLiteral("look")).toInt() == 0x87;
    });
    EXPECT_EQ(logoOf(device).value(QStringLiteral("look")).toInt(), 0x87);

    const CliResult moved = run(
        sim, {QStringLiteral("--target"), QStringLiteral("12"), QStringLiteral("display-params"),
              QStringLiteral("--logo-panel"), QStringLiteral("--x"), QStringLiteral("100"),
              QStringLiteral("--y"), QStringLiteral("50")});
    ASSERT_EQ(moved.exitCode, 0) << moved.err.toStdString();
    device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
        return logoOf(d).value(QStringLiteral("x")).toInt() == 100;
    });
    EXPECT_EQ(logoOf(device).value(QStringLiteral("y")).toInt(), 50);

    // The picture panel's values in the boot mode, broadcast.
    const CliResult picture5 =
        run(sim, {QStringLiteral("--target"), QStringLiteral("broadcast"), QStringLiteral("--mode"),
                  QStringLiteral("5"), QStringLiteral("display-params")});
    ASSERT_EQ(picture5.exitCode, 0) << picture5.err.toStdString();
    EXPECT_EQ(picture5.out, QStringLiteral("display parameters sent to all devices: x 1, y 470, "
                                           "background \"⒎无背景全透明\", colour \"黑色\"\n"));
    const QList<QJsonObject> all = test::SimLog(sim, QStringLiteral("frame"), 0x8B);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5BFF8B000101D626020100"));
}

TEST_F(CliLogo, FieldsThatCannotBeSentSendNothing) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    const std::vector<QStringList> refused = {
        {QStringLiteral("qr"), QStringLiteral("a"), QStringLiteral("--every"),
         QStringLiteral("70000")},
        {QStringLiteral("qr"), QStringLiteral("a"), QStringLiteral("--text-size"),
         QStringLiteral("0")},
        {QStringLiteral("qr"), QStringLiteral("a"), QStringLiteral("--x"), QStringLiteral("861")},
        {QStringLiteral("display-params"), QStringLiteral("--logo-panel"), QStringLiteral("--x"),
         QStringLiteral("-5")},
    };
    for (const QStringList& args : refused) {
        const CliResult result = run(sim, args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
    }
    EXPECT_TRUE(test::SimLog(sim, QStringLiteral("frame"), -1).isEmpty());
}

}  // namespace
}  // namespace zimu
