// Picture files zimu-cli cannot use: each is refused in the program's own words on
// stderr (a picture too large to decode with its size), exit status 2, nothing sent,
// and no decoder's message of its own (libpng's, libjpeg's) among them.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_on_sim.h"
#include "line_marker.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::CliResult;
using test::SimProcess;

QString Fixture(const char* name) {
    return QStringLiteral(ZIMU_SOURCE_DIR "/tests/unit/graphics/fixtures/") + QLatin1String(name);
}

class CliPictureFiles : public ::testing::Test, public test::CliOnSim {
  protected:
    void SetUp() override { cliBuild = test::CliBuild::QuickNotices; }

    // A PNG whose image data no longer matches its check.
    QString damagedPng() {
        QFile good(Fixture("black-left.png"));
        EXPECT_TRUE(good.open(QIODevice::ReadOnly));
        QByteArray bytes = good.readAll();
        const qsizetype idat = bytes.indexOf("IDAT");
        bytes[idat + 6] = static_cast<char>(bytes[idat + 6] ^ 0x55);
        put(QStringLiteral("damaged.png"), bytes);
        return dir.path() + QStringLiteral("/damaged.png");
    }
};

TEST_F(CliPictureFiles, UnusablePicturesAreNamedInTheProgramsOwnWords) {
    SimProcess& sim = startSim({}, Com1::Left);
    ASSERT_TRUE(sim.started());
    struct Case {
        QStringList args;
        QString message;
    };
    const QString tooLarge = QStringLiteral(
        "图片太大：16000×16000 像素，超过可读取的大小（每边最多 20000 像素，共最多 50000000 "
        "像素）！");
    const Case cases[] = {
        {{QStringLiteral("picture"), Fixture("png-16000-square.png")}, tooLarge},
        {{QStringLiteral("logo"), Fixture("png-16000-square.png")}, tooLarge},
        {{QStringLiteral("picture"), damagedPng()}, QStringLiteral("图片文件无法读取！")},
        {{QStringLiteral("picture"), Fixture("truncated-scan.jpg")},
         QStringLiteral("图片文件无法读取！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliResult result =
            run(QStringList{QStringLiteral("--device"), sim.devicePath()} + c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("libpng"))) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("qt.gui.imageio")))
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("Corrupt JPEG")))
            << result.err.toStdString();
    }
    EXPECT_EQ(test::SimEntriesBeforeMarker(sim), QStringList());
}

}  // namespace
}  // namespace zimu
