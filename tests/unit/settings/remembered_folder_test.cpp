// The folder a file choice last came from, kept in a settings file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/gbk.h"
#include "settings/program_folder.h"
#include "settings/remembered_folder.h"

namespace zimu {
namespace {

const QString kFile = QStringLiteral("Kept_Dir.txt");

class RememberedFolderTest : public ::testing::Test {
  protected:
    QString make(const QString& relative) const {
        const QString dir = tmp_.path() + QLatin1Char('/') + relative;
        EXPECT_TRUE(QDir().mkpath(dir));
        return dir;
    }
    void put(const QByteArray& bytes) const {
        QDir().mkpath(tmp_.path() + QStringLiteral("/savefiles"));
        QFile f(tmp_.path() + QStringLiteral("/savefiles/") + kFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray kept() const {
        QFile f(tmp_.path() + QStringLiteral("/savefiles/") + kFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir tmp_;
    ProgramFolder folder_{tmp_.path()};
};

TEST_F(RememberedFolderTest, KeepsTheChosenFilesFolderAndGivesItBack) {
    EXPECT_FALSE(RememberedFolder(folder_, kFile));
    const QString dir = make(QStringLiteral("字库/新"));
    ASSERT_TRUE(RememberFolderOf(folder_, kFile, dir + QStringLiteral("/zk.bin")));
    // One line of GBK, no line end.
    EXPECT_EQ(kept(), EncodeGbk(dir));
    EXPECT_EQ(RememberedFolder(folder_, kFile), dir);

    // A choice from a folder GBK cannot spell, or from none, keeps the earlier one.
    const QString unspellable = make(QStringLiteral("\U0001F600"));
    EXPECT_TRUE(RememberFolderOf(folder_, kFile, unspellable + QStringLiteral("/a.bin")));
    EXPECT_TRUE(RememberFolderOf(folder_, kFile, tmp_.path() + QStringLiteral("/gone/a.bin")));
    EXPECT_TRUE(RememberFolderOf(folder_, kFile, QString()));
    EXPECT_EQ(RememberedFolder(folder_, kFile), dir);

    // Gone since: nothing.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    EXPECT_FALSE(RememberedFolder(folder_, kFile));
}

TEST_F(RememberedFolderTest, FilesThatNameNoFolderGiveNothing) {
    const QString file = make(QStringLiteral("a")) + QStringLiteral("/plain.txt");
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::vector<QByteArray> cases = {
        QByteArray(),                                         // empty
        QByteArray("relative/folder"),                        // not absolute
        QFile::encodeName(file),                              // a file, not a folder
        QByteArray("\r\n") + QFile::encodeName(tmp_.path()),  // first line empty
    };
    for (const QByteArray& bytes : cases) {
        put(bytes);
        EXPECT_FALSE(RememberedFolder(folder_, kFile)) << bytes.toStdString();
    }
    // The first line counts; what follows it is ignored.
    put(EncodeGbk(tmp_.path()) + "\r\nmore");
    EXPECT_EQ(RememberedFolder(folder_, kFile), tmp_.path());
}

}  // namespace
}  // namespace zimu
