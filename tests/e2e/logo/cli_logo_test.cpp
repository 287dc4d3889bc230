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
    // Each test gets a fresh temporary data directory with a "savefiles" folder already in it. If
    // the folder cannot be made, the test stops before any simulator starts.
    void SetUp() override { ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("savefiles"))); }

    CliResult run(const SimProcess& sim, const QStringList& args,
                  test::CliBuild build = test::CliBuild::Shipped) {
        // Every run points the CLI at this test's own data directory and at the simulator's
        // device, so EWM.bmp never carries over between tests. The caller's arguments follow, and
        // the build can be chosen per call.
        return RunCli(QStringList{QStringLiteral("--data-dir"), dir_.path(),
                                  QStringLiteral("--device"), sim.devicePath()} +
                          args,
                      30000, build);
    }
    // The header of the last 0x89 the device received, as hex.
    static QString lastLogoHeader(const SimProcess& sim) {
        // Keeps only the simulator's 0x89 frames, in the order they arrived. With none logged the
        // result is an empty string, so a header comparison fails instead of indexing an empty
        // list.
        const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x89);
        return headers.isEmpty() ? QString()
                                 : headers.last().value(QStringLiteral("bytes")).toString();
    }
    // This is where the CLI leaves the QR picture it drew; the tests decode it with zbar beside
    // the device's own dots.
    QString ewm() const { return dir_.filePath(QStringLiteral("EWM.bmp")); }
    // The chained lookups give empty objects when "shows" or "logo" is absent, so a device without
    // a logo reads as columns 0, rows 0 and so on rather than failing.
    static QJsonObject logoOf(const QJsonObject& device) {
        return device.value(QStringLiteral("shows"))
            .toObject()
            .value(QStringLiteral("logo"))
            .toObject();
    }

    // It is removed with its contents when the fixture is destroyed, so every test starts without
    // an EWM.bmp.
    QTemporaryDir dir_;
};

TEST_F(CliLogo, QrCodeReachesTheDeviceAndDecodesToTheTypedText) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // Counts the successful qr runs, so each wait below matches this iteration's download and not
    // one left over from the previous text.
    int sent = 0;
    for (const QString& text : {kWebAddress, kChineseText}) {
        SCOPED_TRACE(text.toStdString());
        const CliResult result =
            run(sim, {QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("qr"), text});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // No height, position or rhythm was given, so these are the defaults. The 96 dots of QR
        // height plus the 32-row band of the default one-line title give 128 rows.
        EXPECT_EQ(result.out, QStringLiteral("QR code (二维码或台标) sent to address 0: 96 x 128 "
                                             "dots at x 720, y 470, every 0 s for 20 s\n"));
        ++sent;
        const QJsonObject device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
            return d.value(QStringLiteral("logo_downloads")).toInt() == sent;
        });
        const QJsonObject logo = logoOf(device);
        EXPECT_EQ(logo.value(QStringLiteral("columns")).toInt(), 96);
        EXPECT_EQ(logo.value(QStringLiteral("rows")).toInt(), 128);
        // 0x87 is the look qr sends by default; the same 87 appears in the 0x89 headers checked
        // further down.
        EXPECT_EQ(logo.value(QStringLiteral("look")).toInt(), 0x87);
        EXPECT_EQ(logo.value(QStringLiteral("show_s")).toInt(), 20);
        // The device's dots and EWM.bmp must both decode to the typed text. For the Chinese text
        // this shows that it survives the whole path from the command line to the dots, not only
        // the ASCII address.
        EXPECT_EQ(test::DecodeWithZbar(logo.value(QStringLiteral("png")).toString()), text);
        EXPECT_EQ(test::DecodeWithZbar(ewm()), text);
    }
    // After the delivery check, the targets were restarted.
    const QList<QJsonObject> restarts = test::SimLog(sim, QStringLiteral("frame"), 0x15);
    // There is one restart per successful qr run, and the two texts give two.
    EXPECT_EQ(restarts.size(), 2);
    // Likewise, one delivery query per run.
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0xD2).size(), 2);

    // Too long for the default height: refused, nothing reaches the device, EWM.bmp kept.
    QFile before(ewm());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The bytes are kept before the refused run, so the check below proves the file was not
    // rewritten, not merely that it still exists.
    const QByteArray old = before.readAll();
    // With no --height the default 96 applies, and 1000 bytes cannot fit at that size. Exit code 2
    // marks a refused argument.
    const CliResult tooLong = run(sim, {QStringLiteral("qr"), QString(1000, QLatin1Char('z'))});
    EXPECT_EQ(tooLong.exitCode, 2);
    EXPECT_TRUE(tooLong.err.contains(QStringLiteral("图片高度为96时画不下，图片高度至少应为")))
        << tooLong.err.toStdString();
    // Still only the two headers from the loop: the refusal came before anything was sent.
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x89).size(), 2);
    QFile after(ewm());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

// A text of exactly length bytes (ASCII, no blank), different at every position.
QString TextOfLength(int length) {
    // Up to 22 characters come from the address prefix, and a shorter length just cuts it. Past
    // the prefix, position i takes (i * 7) % 36 from the 36-character alphabet. Because 7 and 36
    // share no factor, any 36 consecutive positions all differ. For example, i = 22 gives 154 % 36
    // = 10, so 'k'.
    QString text = QStringLiteral("https://example.com/q?").left(length);
    for (int i = static_cast<int>(text.size()); i < length; ++i) {
        text += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[(i * 7) % 36]);
    }
    return text;
}

// Every "图片高度" with the longest text it takes: what the device received decodes to
// the text (a height off the grid of 16 used to double columns and split modules).
TEST_F(CliLogo, QrCodeDecodesFromTheDeviceDotsAtEveryHeightWithTheLongestText) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // longest is the largest text accepted at that height, in bytes. columns is the height rounded
    // up to the next multiple of 16: 130 becomes 144 and 310 becomes 320, while 96, 208 and 304
    // stay as they are. From 200 on, the longest text stays at 2331.
    const struct {
        int height;
        int longest;  // bytes
        int columns;
    } cases[] = {{96, 560, 96},    {97, 624, 112},   {100, 624, 112},  {112, 779, 112},
                 {130, 1125, 144}, {200, 2331, 208}, {208, 2331, 208}, {250, 2331, 256},
                 {300, 2331, 304}, {304, 2331, 304}, {310, 2331, 320}};
    int sent = 0;
    // All cases share one simulator, so sent keeps climbing across them and each wait keys on the
    // running total.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const QString text = TextOfLength(c.longest);
        const CliResult result =
            run(sim,
                {QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("qr"), text,
                 QStringLiteral("--height"), QString::number(c.height)},
                test::CliBuild::QuickNotices);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        ++sent;
        const QJsonObject device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
            return d.value(QStringLiteral("logo_downloads")).toInt() == sent;
        });
        const QJsonObject logo = logoOf(device);
        EXPECT_EQ(logo.value(QStringLiteral("columns")).toInt(), c.columns);
        // The 32 extra rows are the default one-line title band, as in the 96 to 128 of the first
        // test.
        EXPECT_EQ(logo.value(QStringLiteral("rows")).toInt(), c.height + 32);
        EXPECT_EQ(test::DecodeWithZbar(logo.value(QStringLiteral("png")).toString()), text);
    }

    // One byte more than 97 takes, and a height below any symbol: refused, each
    // naming the heights that work, and nothing sent.
    const CliResult tooLong = run(sim, {QStringLiteral("qr"), TextOfLength(625),
                                        QStringLiteral("--height"), QStringLiteral("97")});
    // Height 97 takes 624 bytes in the cases above, so 625 is refused, and the message names 101
    // as the smallest height that takes it.
    EXPECT_EQ(tooLong.exitCode, 2);
    EXPECT_TRUE(tooLong.err.contains(QStringLiteral(
        "二维码的文字信息或链接网址太长，图片高度为97时画不下，图片高度至少应为101")))
        << tooLong.err.toStdString();
    const CliResult tooSmall = run(sim, {QStringLiteral("qr"), QStringLiteral("a"),
                                         QStringLiteral("--height"), QStringLiteral("20")});
    // Below 25 no symbol fits at all, and the message gives the whole range 25 to 310; 310 is also
    // the largest height in the cases.
    EXPECT_EQ(tooSmall.exitCode, 2);
    EXPECT_TRUE(tooSmall.err.contains(
        QStringLiteral("图片高度为20时太小，画不下任何二维码，图片高度应为25～310")))
        << tooSmall.err.toStdString();
    // A one-byte text is never too long, so the too-small message must appear on its own.
    EXPECT_FALSE(tooSmall.err.contains(QStringLiteral("太长")));
    // The refused runs left the 0x89 count at the number of successful downloads.
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x89).size(), sent);
}

TEST_F(CliLogo, QrFileLosesOneFinalLineBreakAndAnEmptyGrayIsZero) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    const struct {
        QByteArray file;
        QString encoded;
    } cases[] = {
        {"https://example.com/a?b=2\r\n", QStringLiteral("https://example.com/a?b=2")},
        {"https://example.com/a?b=2\n", QStringLiteral("https://example.com/a?b=2")},
        {"https://example.com/a?b=2", QStringLiteral("https://example.com/a?b=2")},
        // Only one: a blank line at the end is the text's own.
        {"line one\nline two\n\n", QStringLiteral("line one\r\nline two\r\n")},
    };
    int sent = 0;
    // The cases run in order against one simulator. A trailing CRLF, a trailing LF and no break at
    // all encode the same text. In the last case only the final LF is dropped, and the remaining
    // breaks are encoded as CRLF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = dir_.filePath(QStringLiteral("qr.txt"));
        QFile file(path);
        // Every case rewrites the same qr.txt from its start, so no tail of an earlier, longer
        // case is left behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Raw bytes are written and the file is not opened with QIODevice::Text, so each case's
        // line breaks reach the CLI exactly as listed.
        ASSERT_EQ(file.write(c.file), c.file.size());
        file.close();
        // "灰度阀值" left empty counts as 0: black is still ink, white is not.
        const CliResult result = run(sim,
                                     {QStringLiteral("qr"), QStringLiteral("--file"), path,
                                      QStringLiteral("--gray"), QString()},
                                     test::CliBuild::QuickNotices);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        ++sent;
        const QJsonObject device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
            return d.value(QStringLiteral("logo_downloads")).toInt() == sent;
        });
        EXPECT_EQ(test::DecodeWithZbar(logoOf(device).value(QStringLiteral("png")).toString()),
                  c.encoded);
        // The device's dots and the saved picture must both carry the same trimmed text.
        EXPECT_EQ(test::DecodeWithZbar(ewm()), c.encoded);
    }
}

// The title band has as many lines as the window's title box shows: a title that the
// box wraps is two lines (a band of 50 rows), though it has no line break.
TEST_F(CliLogo, QrTitleCountsTheLinesTheTitleBoxShows) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    const struct {
        QString title;
        int rows;  // 96 + the band
    } cases[] = {
        {QStringLiteral("扫描服务指南"), 128},
        {QStringLiteral("扫描二维码查看本台今日节目单与服务指南以及更多精彩内容"), 146},
        {QStringLiteral("第一行\r\n第二行"), 146},
        {QString(), 112},
    };
    // Rows are 96 plus the band: 32 for one line, 50 for two and 16 with no title, giving 128, 146
    // and 112.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Each run sends one header. The hex of its bytes 5 and 6 starts at character 10, and the
        // expected rows are written as four upper-case hex digits, so 146 becomes 0092.
        const CliResult result = run(sim,
                                     {QStringLiteral("qr"), QStringLiteral("https://example.com/"),
                                      QStringLiteral("--title"), c.title},
                                     test::CliBuild::QuickNotices);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Bytes 5 and 6: the rows.
        EXPECT_EQ(lastLogoHeader(sim).mid(10, 4),
                  QStringLiteral("%1").arg(c.rows, 4, 16, QLatin1Char('0')).toUpper());
    }
}

TEST_F(CliLogo, LogoSendsItsRhythmWithTheQrCodesChecks) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // Its 64 x 32 size shows up in the header as 08, one byte per eight columns, followed by 00 20
    // for the rows.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString file = dir_.filePath(QStringLiteral("station.png"));
    ASSERT_TRUE(picture.save(file));
    const struct {
        QStringList options;
        QString rhythm;  // bytes 17-20 and the check byte
    } cases[] = {
        // 64 x 32: 08 00 20; 720, 470; look 87; the rhythm; check over bytes 4-20.
        {{}, QStringLiteral("00000014BE")},
        {{QStringLiteral("--every"), QStringLiteral("30"), QStringLiteral("--show"),
          QStringLiteral("5")},
         QStringLiteral("001E0005B1")},
        {{QStringLiteral("--every"), QStringLiteral("65535"), QStringLiteral("--show"),
          QStringLiteral("0")},
         QStringLiteral("FFFF0000AA")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // The default rhythm is every 0 for 20 s, sent as 0000 0014. The other cases set both
        // halves, up to 65535, sent as FFFF.
        const CliResult result = run(sim, QStringList{QStringLiteral("logo"), file} + c.options,
                                     test::CliBuild::QuickNotices);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Check for the default: 08 ^ 20 ^ 02 ^ D0 ^ 01 ^ D6 ^ 87 ^ 14 = BE, since zero bytes do
        // not change an XOR. Without the 14 that is AA, so rhythm 001E 0005 gives AA ^ 1E ^ 05 =
        // B1, and FFFF 0000 leaves AA.
        EXPECT_EQ(lastLogoHeader(sim), QStringLiteral("5A5BFF89080020") +
                                           QStringLiteral("02D001D6870000000000") + c.rhythm);
    }
    // These are too large (65536), negative, fractional and empty. All four fail the same 0 to
    // 65535 integer rule, so unlike --gray an empty value is refused here.
    const QList<QStringList> refused = {
        {QStringLiteral("--every"), QStringLiteral("65536")},
        {QStringLiteral("--show"), QStringLiteral("-1")},
        {QStringLiteral("--show"), QStringLiteral("1.5")},
        {QStringLiteral("--every"), QString()},
    };
    for (const QStringList& options : refused) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const CliResult result = run(sim, QStringList{QStringLiteral("logo"), file} + options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(QStringLiteral("输入应为0～65535之间的整数")))
            << result.err.toStdString();
    }
    // Only the three accepted runs reached the device.
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("frame"), 0x89).size(), 3);
}

TEST_F(CliLogo, LogoThenItsDisplayParameters) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("12")});
    ASSERT_TRUE(sim.started());
    // A 1000 x 300 picture with every other dot black on row 150; the output shows it sent as 320
    // x 96.
    QImage picture(1000, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 1000; x += 2) {
        picture.setPixel(x, 150, qRgb(0, 0, 0));
    }
    const QString file = dir_.filePath(QStringLiteral("station.png"));
    ASSERT_TRUE(picture.save(file));
    // --brightness 0 comes back in the output as the list's first entry, "⒈字符最亮".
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
    // In the expected header, 0C is address 12 and 28 is 320 columns / 8. The check is recomputed
    // from the nonzero bytes only, because zeros leave an XOR unchanged.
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

    // With only --logo-panel, the panel's own values are sent rather than those of the logo just
    // downloaded: a white background, black characters and look 87.
    const CliResult params =
        run(sim, {QStringLiteral("--target"), QStringLiteral("12"),
                  QStringLiteral("display-params"), QStringLiteral("--logo-panel")});
    ASSERT_EQ(params.exitCode, 0) << params.err.toStdString();
    // The lists' entries as the panel shows them.
    EXPECT_EQ(params.out, QStringLiteral("display parameters sent to address 12: x 720, y 470, "
                                         "background \"⒏背景白色\", brightness \"⒌黑色字符\"\n"));
    // The frame reads address 0C, x 02D0 = 720, y 01D6 = 470, then look 87, which replaces the 06
    // the logo header set.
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
    // Only x and y change here, so the wait keys on x and then checks y.
    device = test::WaitForSimDevice(sim, 0, [&](const QJsonObject& d) {
        return logoOf(d).value(QStringLiteral("x")).toInt() == 100;
    });
    EXPECT_EQ(logoOf(device).value(QStringLiteral("y")).toInt(), 50);

    // The picture panel's values in the boot mode, broadcast.
    const CliResult picture5 =
        run(sim, {QStringLiteral("--target"), QStringLiteral("broadcast"), QStringLiteral("--mode"),
                  QStringLiteral("5"), QStringLiteral("display-params")});
    ASSERT_EQ(picture5.exitCode, 0) << picture5.err.toStdString();
    // Broadcast goes to address FF. In mode 5, the picture panel's values go out: x 1 (0001), y
    // 470 (01D6) and look 26.
    EXPECT_EQ(picture5.out, QStringLiteral("display parameters sent to all devices: x 1, y 470, "
                                           "background \"⒎无背景全透明\", colour \"黑色\"\n"));
    const QList<QJsonObject> all = test::SimLog(sim, QStringLiteral("frame"), 0x8B);
    // There are three 0x8B frames in all: the panel, the move and this broadcast, in that order.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].value(QStringLiteral("bytes")).toString(),
              QStringLiteral("5A5BFF8B000101D626020100"));
}

TEST_F(CliLogo, FieldsThatCannotBeSentSendNothing) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    // Each one is refused by its value: an interval above 65535, a text size of 0, x 861 and a
    // negative x.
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
    // None of the four refusals put a frame on the line.
    EXPECT_TRUE(test::SimLog(sim, QStringLiteral("frame"), -1).isEmpty());
}

}  // namespace
}  // namespace zimu
