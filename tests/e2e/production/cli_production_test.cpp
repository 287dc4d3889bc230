// zimu-cli read-production against zimu-sim: the two pictures it writes, the bytes
// on the bus, and the message of each wait that fails.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_on_sim.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::CliResult;

class CliProduction : public test::CliOnSim {
  public:
    CliProduction() { cliTimeoutMs = 30000; }
    void start(const QStringList& simArgs) { ASSERT_TRUE(startSim(simArgs).started()); }
    // Event and bytes of everything the bus heard, in order.
    QStringList busEvents() const {
        QStringList events;
        for (const QJsonObject& entry : busEntries()) {
            events << (entry.value(QStringLiteral("event")).toString() + QLatin1Char(' ') +
                       entry.value(QStringLiteral("bytes")).toString())
                          .trimmed();
        }
        return events;
    }
};

class CliProductionRead : public ::testing::Test, public CliProduction {};

QByteArray FirstBytes(const QString& path, int n) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
}

TEST_F(CliProductionRead, WritesBothPicturesWithTheDevicesDotsOverTheBackground) {
    start({QStringLiteral("--devices"), QStringLiteral("0")});
    QImage background(1280, 800, QImage::Format_RGB32);
    background.fill(qRgb(100, 100, 100));
    ASSERT_TRUE(background.save(dir.filePath(QStringLiteral("1280X800.jpg")), "JPG"));
    // A picture all ink: the device shows a solid block of dots.
    QImage block(100, 40, QImage::Format_RGB32);
    block.fill(Qt::black);
    ASSERT_TRUE(block.save(dir.filePath(QStringLiteral("block.png"))));
    CliResult r = run({"--target", "0", "picture", dir.filePath(QStringLiteral("block.png"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject shown = QJsonDocument::fromJson(sim->state().toUtf8())
                                  .object()["devices"]
                                  .toArray()
                                  .first()["shows"]
                                  .toObject()["static_graphic"]
                                  .toObject();
    const int dotX = shown["x"].toInt();
    const int dotY = shown["y"].toInt();
    const int columns = shown["columns"].toInt();
    const int rows = shown["rows"].toInt();
    ASSERT_GT(columns, 0);
    ASSERT_LE(dotY + rows, 520);

    r = run({"read-production"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString picture = dir.filePath(QStringLiteral("Mypic/S0.jpg"));
    const QString thumbnail = dir.filePath(QStringLiteral("MypicX/xS0.jpg"));
    EXPECT_EQ(r.out, picture + QLatin1Char('\n') + thumbnail + QLatin1Char('\n'));
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("ok"));

    // BMP data under a .jpg name, fitted into 450 and 150 lines.
    EXPECT_EQ(FirstBytes(picture, 2), QByteArray("BM"));
    EXPECT_EQ(FirstBytes(thumbnail, 2), QByteArray("BM"));
    const QImage big(picture);
    EXPECT_EQ(big.size(), QSize(720, 450));
    EXPECT_EQ(QImage(thumbnail).size(), QSize(240, 150));

    // Style 0 of the sim is a 200 x 120 box: the origin is (380, 240) on the 1280 x 800
    // drawing, scaled by 720 / 1280 into the picture. Bright pixels lie only there.
    const double scale = 720.0 / 1280.0;
    const QRectF dots((380 + dotX) * scale, (240 + dotY) * scale, (columns + 1) * scale,
                      (rows + 1) * scale);
    const QRectF allowed = dots.adjusted(-2, -2, 2, 2);
    int brightOutside = 0;
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            if (qGray(big.pixel(x, y)) > 160 && !allowed.contains(x + 0.5, y + 0.5)) {
                ++brightOutside;
            }
        }
    }
    EXPECT_EQ(brightOutside, 0);
    const QPoint centre = dots.center().toPoint();
    EXPECT_GT(qGray(big.pixel(centre)), 240);
    EXPECT_NEAR(qGray(big.pixel(20, 20)), 100, 8);  // the background

    // After the picture download and its restart: the read's three pieces.
    const QStringList events = busEvents();
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.mid(events.size() - 3),
              (QStringList{"frame 5A5BFFE0", "frame 5A5BFFE9", "data 77"}));
}

struct WaitFailure {
    const char* name;
    const char* device;
    const char* message;
    QStringList events;
};

void PrintTo(const WaitFailure& failure, std::ostream* os) {
    *os << failure.device;
}

std::string FailureName(const ::testing::TestParamInfo<WaitFailure>& info) {
    return info.param.name;
}

class CliProductionFailure : public ::testing::TestWithParam<WaitFailure>, public CliProduction {};

TEST_P(CliProductionFailure, ShowsTheWaitsMessageAndWritesNothing) {
    const WaitFailure& c = GetParam();
    start({QStringLiteral("--device"), QString::fromLatin1(c.device)});
    const CliResult r = run({"read-production"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(r.err.trimmed(), QString::fromUtf8(c.message));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Mypic"))).exists());
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("MypicX"))).exists());
    EXPECT_EQ(busEvents(), c.events);
}

// stop-after counts the device's answer bytes: 12 for E0, then 2 + 32000 for E9. A
// read the program gave up leaves the device's wait for 77 incomplete.
const WaitFailure kWaitFailures[] = {
    {"NoParameters", "0,silent", "通信错误！", {"frame 5A5BFFE0"}},
    {"NoLength", "0,ignore=0xE9", "通信错误1", {"frame 5A5BFFE0", "frame 5A5BFFE9", "incomplete"}},
    {"FirstPartStops",
     "0,stop-after=1012",
     "通信错误0",
     {"frame 5A5BFFE0", "frame 5A5BFFE9", "incomplete"}},
    {"RestStops",
     "0,stop-after=32014",
     "通信错误8",
     {"frame 5A5BFFE0", "frame 5A5BFFE9", "data 77"}},
};
INSTANTIATE_TEST_SUITE_P(EachWait, CliProductionFailure, ::testing::ValuesIn(kWaitFailures),
                         FailureName);

}  // namespace
}  // namespace zimu
