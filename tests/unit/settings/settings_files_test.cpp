#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "settings/settings_files.h"

namespace zimu {
namespace {

class SettingsFilesTest : public ::testing::Test {
  protected:
    QString savefile(const QString& name) const { return tmp_.path() + "/savefiles/" + name; }
    QByteArray bytesOf(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList entries(const QString& dir) const {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir tmp_;
    ProgramFolder folder_{tmp_.path()};
};

TEST_F(SettingsFilesTest, SaveWritesGbkWithCrLfBetweenLinesOnly) {
    ASSERT_TRUE(
        SaveTextSetting(folder_, QStringLiteral("Fszk_Gdd"), QStringLiteral("欢迎\r\n字幕机")));
    EXPECT_EQ(bytesOf(savefile("Fszk_Gdd.TXT")), QByteArray::fromHex("BBB6D3AD0D0AD7D6C4BBBBFA"));
    EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("Fszk_Gdd")),
              QStringLiteral("欢迎\r\n字幕机"));
}

TEST_F(SettingsFilesTest, SaveHoldsExactlyTheValue) {
    ASSERT_TRUE(SaveTextSetting(folder_, QStringLiteral("COM"), QStringLiteral("1")));
    EXPECT_EQ(bytesOf(savefile("COM.TXT")), QByteArray("1"));
    // Bare LF from a Qt text box is stored as CR LF.
    ASSERT_TRUE(SaveTextSetting(folder_, QStringLiteral("pic_char"), QStringLiteral("a\nb")));
    EXPECT_EQ(bytesOf(savefile("pic_char.TXT")), QByteArray("a\r\nb"));
}

TEST_F(SettingsFilesTest, EmptyValueWritesNothing) {
    ASSERT_TRUE(SaveTextSetting(folder_, QStringLiteral("BTL"), QStringLiteral("7")));
    ASSERT_TRUE(SaveTextSetting(folder_, QStringLiteral("BTL"), QString()));
    ASSERT_TRUE(SaveTextSetting(folder_, QStringLiteral("Other"), QString()));
    EXPECT_EQ(bytesOf(savefile("BTL.TXT")), QByteArray("7"));
    EXPECT_EQ(entries(tmp_.path() + "/savefiles"), QStringList{"BTL.TXT"});
}

TEST_F(SettingsFilesTest, LoadJoinsLinesWhateverTheirEnds) {
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"a\r\nb\r\nc", "a\r\nb\r\nc"},
        {"a\nb\rc", "a\r\nb\r\nc"},
        {"a\r\nb\r\n", "a\r\nb"},  // a final line end adds no empty line
        {"a\r\n\r\n", "a\r\n"},    // but an empty line before it stays
        {"", ""},
    };
    for (const Case& c : cases) {
        put(savefile("T.TXT"), c.bytes);
        EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("T")), c.expected) << c.bytes.constData();
    }
    EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("Missing")), QString());
}

TEST_F(SettingsFilesTest, ExistingCaseTwinIsReadAndReplacedNeverTwinned) {
    put(savefile("gb_dl_dz.TXT"), "2");
    EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("Gb_Dl_Dz")), QStringLiteral("2"));
    EXPECT_EQ(ReadIntSetting(folder_.savefile(QStringLiteral("Gb_Dl_Dz.txt")), 0, 2), 2);
    ASSERT_TRUE(SaveTextSetting(folder_, QStringLiteral("Gb_Dl_Dz"), QStringLiteral("1")));
    EXPECT_EQ(entries(tmp_.path() + "/savefiles"), QStringList{"gb_dl_dz.TXT"});
    EXPECT_EQ(bytesOf(savefile("gb_dl_dz.TXT")), QByteArray("1"));
    // The same through the plain writer given another spelling of the path.
    EXPECT_TRUE(WriteText(savefile("GB_DL_DZ.txt"), QStringLiteral("0")));
    EXPECT_EQ(entries(tmp_.path() + "/savefiles"), QStringList{"gb_dl_dz.TXT"});
    EXPECT_EQ(bytesOf(savefile("gb_dl_dz.TXT")), QByteArray("0"));
}

TEST_F(SettingsFilesTest, ReadTextFileReportsAMissingFile) {
    EXPECT_EQ(ReadTextFile(tmp_.path() + "/help/none.txt"), QStringLiteral("帮助文件未找到"));
    put(tmp_.path() + "/help/Other.txt", QByteArray::fromHex("C6E4CBFB0D0A"));
    EXPECT_EQ(ReadTextFile(tmp_.path() + "/help/other.TXT"), QStringLiteral("其他"));
}

TEST_F(SettingsFilesTest, ReadIntSettingRefusesWhatIsNotAnIndex) {
    const QString path = savefile("end_fs_mode.txt");
    struct Case {
        QByteArray bytes;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"5", 5},
        {" 3 \r\nignored", 3},
        {"7", std::nullopt},
        {"-1", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        put(path, c.bytes);
        EXPECT_EQ(ReadIntSetting(path, 0, 6), c.expected) << c.bytes.constData();
    }
    EXPECT_EQ(ReadIntSetting(savefile("missing.txt"), 0, 6), std::nullopt);
}

TEST_F(SettingsFilesTest, OnlyRegularFilesUpToOneMebibyteAreRead) {
    const QString com = savefile("COM.TXT");
    QDir().mkpath(tmp_.path() + "/savefiles");
    // A FIFO: opening it for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(com).constData(), 0644), 0);
    EXPECT_EQ(ReadIntSetting(com, 0, 18), std::nullopt);
    EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("COM")), QString());
    EXPECT_EQ(ReadTextFile(com), QStringLiteral("帮助文件未找到"));
    // A device that never ends.
    ASSERT_TRUE(QFile::remove(com));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), com));
    EXPECT_EQ(ReadIntSetting(com, 0, 18), std::nullopt);
    EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("COM")), QString());
    // A regular file: exactly 1 MiB is read, one byte more is not.
    ASSERT_TRUE(QFile::remove(com));
    put(com, "3\r\n" + QByteArray((1 << 20) - 3, 'x'));
    EXPECT_EQ(ReadIntSetting(com, 0, 18), 3);
    EXPECT_EQ(LoadTextSetting(folder_, QStringLiteral("COM")).size(), 1 << 20);
    put(com, "3\r\n" + QByteArray((1 << 20) - 2, 'x'));
    EXPECT_EQ(ReadIntSetting(com, 0, 18), std::nullopt);
    EXPECT_EQ(ReadTextFile(com), QStringLiteral("帮助文件未找到"));
    // A symbolic link to a regular file is read through.
    put(savefile("real.txt"), "5");
    ASSERT_TRUE(QFile::remove(com));
    ASSERT_TRUE(QFile::link(savefile("real.txt"), com));
    EXPECT_EQ(ReadIntSetting(com, 0, 18), 5);
}

TEST_F(SettingsFilesTest, ReplaceKeepsTheOldFileWhenTheWriteCannotComplete) {
    const QString path = savefile("data.txt");
    put(path, "old book");
    // A file size limit makes the write fail part-way, as a full disk would (root
    // ignores folder permissions, so a read-only folder would prove nothing here).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = WriteFileAtomically(path, QByteArray(1000, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(bytesOf(path), QByteArray("old book"));
    EXPECT_EQ(entries(tmp_.path() + "/savefiles"), QStringList{"data.txt"});
}

// A link in the program folder is replaced by the new file (found by its case twin),
// never written through: what it pointed at keeps its bytes.
TEST_F(SettingsFilesTest, ReplaceSwapsASymbolicLinkForTheNewFile) {
    // data.txt links to a book in another folder by a relative path.
    put(tmp_.path() + "/shared/book.txt", "old");
    ASSERT_TRUE(QDir().mkpath(tmp_.path() + "/office"));
    ASSERT_EQ(::symlink("../shared/book.txt", QFile::encodeName(tmp_.path() + "/office/data.txt")),
              0);
    EXPECT_EQ(ReplacedFilePath(tmp_.path() + "/office/DATA.TXT"), tmp_.path() + "/office/data.txt");
    ASSERT_TRUE(WriteTextLines(tmp_.path() + "/office/DATA.TXT", {"7", "lobby"}));
    EXPECT_FALSE(QFileInfo(tmp_.path() + "/office/data.txt").isSymLink());
    EXPECT_EQ(bytesOf(tmp_.path() + "/office/data.txt"), QByteArray("7\r\nlobby"));
    EXPECT_EQ(bytesOf(tmp_.path() + "/shared/book.txt"), QByteArray("old"));
    EXPECT_EQ(entries(tmp_.path() + "/shared"), QStringList{"book.txt"});
    EXPECT_EQ(QDir(tmp_.path() + "/office")
                  .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"data.txt"});
}

TEST_F(SettingsFilesTest, ReplaceIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteFileAtomically(tmp_.path() + "/no/such/folder/x.txt", "x"));
}

TEST_F(SettingsFilesTest, ReplaceLeavesNoTemporaryFilesAndKeepsPermissions) {
    const QString path = savefile("data.txt");
    put(path, "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("1,主机"), QString::number(i)}));
    }
    EXPECT_EQ(bytesOf(path), QByteArray("1,") + QByteArray::fromHex("D6F7BBFA") + "\r\n4");
    EXPECT_EQ(entries(tmp_.path() + "/savefiles"), QStringList{"data.txt"});
    EXPECT_EQ(QFile::permissions(path) & 0x7077, (QFile::ReadOwner | QFile::WriteOwner) & 0x7077);
}

// A save that was killed leaves its temporary file; the next save of the same target
// removes those older than a minute, and only those of its own name.
TEST_F(SettingsFilesTest, ReplaceRemovesStaleTemporaryFilesOfItsOwnTarget) {
    const QString dir = tmp_.path() + "/savefiles/";
    const QDateTime twoMinutesAgo = QDateTime::currentDateTime().addSecs(-120);
    const struct {
        const char* name;
        bool stale;
        bool removed;
    } files[] = {
        {".data.txt.0a1b2c3d.tmp", true, true},
        {".S12.jpg.ffffffff.tmp", true, true},
        {".data.txt.12345678.tmp", false, false},  // a save that may still run
        {".S12.jpg.00000000.tmp", false, false},
        {".other.txt.0a1b2c3d.tmp", true, false},  // another target's
        {".data.txt.0a1b2c3.tmp", true, false},    // not the writer's pattern
        {".data.txt.0a1b2c3d.tmp.keep", true, false},
        {"data.txt.0a1b2c3d.tmp", true, false},
        {".DATA.TXT.0a1b2c3d.tmp", true, false},
    };
    for (const auto& f : files) {
        put(dir + f.name, "half a save");
        if (f.stale) {
            QFile file(dir + f.name);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(twoMinutesAgo, QFileDevice::FileModificationTime));
        }
    }
    put(dir + "data.txt", "old");
    put(dir + "S12.jpg", "old");
    ASSERT_TRUE(WriteTextLines(dir + "data.txt", {QStringLiteral("1,x")}));
    ASSERT_TRUE(WriteFileAtomically(dir + "S12.jpg", "BM"));
    for (const auto& f : files) {
        EXPECT_EQ(QFile::exists(dir + f.name), !f.removed) << f.name;
    }
    EXPECT_EQ(bytesOf(dir + "data.txt"), QByteArray("1,x"));
    EXPECT_EQ(bytesOf(dir + "S12.jpg"), QByteArray("BM"));
}

// Storing what a file already holds touches nothing: the same file stays (its inode
// and time), while new contents still replace it.
TEST_F(SettingsFilesTest, StoringTheSameBytesLeavesTheFileAlone) {
    const QString path = savefile("Gb_Dl_Dz.TXT");
    put(path, "2");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    EXPECT_TRUE(SaveTextSetting(folder_, QStringLiteral("Gb_Dl_Dz"), QStringLiteral("2")));
    struct stat same {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);

    EXPECT_TRUE(SaveTextSetting(folder_, QStringLiteral("Gb_Dl_Dz"), QStringLiteral("1")));
    struct stat replaced {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &replaced), 0);
    EXPECT_NE(replaced.st_ino, before.st_ino);
    EXPECT_EQ(bytesOf(path), QByteArray("1"));
    // A longer file that begins with the same bytes is still replaced.
    put(path, "1\r\n");
    EXPECT_TRUE(SaveTextSetting(folder_, QStringLiteral("Gb_Dl_Dz"), QStringLiteral("1")));
    EXPECT_EQ(bytesOf(path), QByteArray("1"));
}

}  // namespace
}  // namespace zimu
