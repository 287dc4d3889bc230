// The zimu program itself: where it is built, the screenshot option and a normal
// close on SIGTERM.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QProcessEnvironment Offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

void WriteNoPort(const QTemporaryDir& dir) {
    QDir().mkpath(dir.path() + QStringLiteral("/savefiles"));
    QFile com(dir.path() + QStringLiteral("/savefiles/COM.TXT"));
    ASSERT_TRUE(com.open(QIODevice::WriteOnly));
    com.write("0");
}

// In the build tree the window and zimu-cli share one program folder (so both read
// the same data.txt), with the shipped texts beside it as in an install.
TEST(ZimuProgram, WindowAndCliShareTheirFolderWithTheShippedTextsBeside) {
    const QString appDir = QFileInfo(QStringLiteral(ZIMU_APP_PATH)).absolutePath();
    EXPECT_EQ(appDir, QFileInfo(QStringLiteral(ZIMU_CLI_PATH)).absolutePath());
    EXPECT_EQ(appDir, QFileInfo(QStringLiteral(ZIMU_SIM_PATH)).absolutePath());
    for (const char* shipped : {"help/edit_addr_readme.txt", "EWM_NR.TXT"}) {
        EXPECT_TRUE(
            QFileInfo(appDir + QStringLiteral("/../share/zimu/") + QLatin1String(shipped)).isFile())
            << shipped;
    }
}

// The help needs no display, and names every option in one language.
TEST(ZimuProgram, HelpWorksWithoutADisplayAndListsEveryOption) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const char* word : {"--help", "-h"}) {
        SCOPED_TRACE(word);
        QProcess zimu;
        zimu.setProcessEnvironment(env);
        zimu.start(QStringLiteral(ZIMU_APP_PATH), {QString::fromLatin1(word)});
        ASSERT_TRUE(zimu.waitForFinished(20000));
        EXPECT_EQ(zimu.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(zimu.exitCode(), 0) << zimu.readAllStandardError().toStdString();
        const QString help = QString::fromUtf8(zimu.readAllStandardOutput());
        for (const char* option : {"--help", "--version", "--data-dir", "--device", "--screenshot ",
                                   "--screenshots", "--quit-when-shown"}) {
            EXPECT_TRUE(help.contains(QLatin1String(option))) << option << help.toStdString();
        }
        for (const QChar c : help) {
            ASSERT_LT(c.unicode(), 0x80) << help.toStdString();  // English throughout
        }
    }
}

TEST(ZimuProgram, ScreenshotOptionWritesThePictureOfTheMainWindowAndQuits) {
    QTemporaryDir dir;
    WriteNoPort(dir);
    const QString png = dir.path() + QStringLiteral("/shots/main.png");
    QProcess zimu;
    zimu.setProcessEnvironment(Offscreen());
    zimu.start(QStringLiteral(ZIMU_APP_PATH),
               {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--screenshot"), png});
    ASSERT_TRUE(zimu.waitForFinished(20000));
    EXPECT_EQ(zimu.exitCode(), 0) << zimu.readAllStandardError().toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
    // The close after the picture saved the settings.
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/savefiles/end_fs_mode.txt")));
}

// The rule zimu-cli and zimu-sim follow too: a file in the folder's place is refused by
// name before any window opens (a missing folder is made, as it always was).
TEST(ZimuProgram, DataDirThatIsAFileIsRefused) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/a-file");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    QProcess refused;
    refused.setProcessEnvironment(Offscreen());
    refused.start(QStringLiteral(ZIMU_APP_PATH), {QStringLiteral("--data-dir"), file});
    ASSERT_TRUE(refused.waitForFinished(20000));
    EXPECT_EQ(refused.exitCode(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(refused.readAllStandardError()),
              QStringLiteral("zimu: --data-dir ") + file + QStringLiteral(" is not a folder\n"));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}

TEST(ZimuProgram, TerminationSignalClosesTheWindowAndSavesTheSettings) {
    QTemporaryDir dir;
    WriteNoPort(dir);
    QProcess zimu;
    zimu.setProcessEnvironment(Offscreen());
    zimu.start(QStringLiteral(ZIMU_APP_PATH), {QStringLiteral("--data-dir"), dir.path()});
    ASSERT_TRUE(zimu.waitForStarted(5000));
    // "KjSelect.txt" is written late in start-up; give the rest a moment.
    const QString late = dir.path() + QStringLiteral("/savefiles/KjSelect.txt");
    for (int i = 0; i < 200 && !QFileInfo::exists(late); ++i) {
        zimu.waitForFinished(50);
    }
    ASSERT_TRUE(QFileInfo::exists(late));
    zimu.waitForFinished(500);
    ::kill(static_cast<pid_t>(zimu.processId()), SIGTERM);
    ASSERT_TRUE(zimu.waitForFinished(10000));
    EXPECT_EQ(zimu.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zimu.exitCode(), 0);
    QFile mode(dir.path() + QStringLiteral("/savefiles/end_fs_mode.txt"));
    ASSERT_TRUE(mode.open(QIODevice::ReadOnly));
    EXPECT_EQ(mode.readAll(), QByteArray("5"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/savefiles/jz_pic_cs.txt")));
}

}  // namespace
