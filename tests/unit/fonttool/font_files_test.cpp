// The tool's paths under the program folder and its file reads and writes.
#include <gtest/gtest.h>

#include <QStringList>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "fonttool/font_download.h"
#include "fonttool/font_files.h"
#include "settings/program_folder.h"

namespace zimu {
namespace {

// The tool's files sit at fixed relative paths under whatever folder ProgramFolder is given.
TEST(FontFiles, PathsKeepTheMakersTree) {
    QTemporaryDir dir;
    const FontToolPaths paths = FontToolPathsIn(ProgramFolder(dir.path()));
    EXPECT_EQ(paths.library, dir.path() + "/E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.bin");
    EXPECT_EQ(paths.header, dir.path() + "/E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.H");
    EXPECT_EQ(paths.codeMap, dir.path() + "/字库代码图.jpg");
    // Picture array n is mypic/pic<n>.H, so 3 gives pic3.H.
    EXPECT_EQ(PictureArrayPath(paths, 3), dir.path() + "/mypic/pic3.H");
}

TEST(FontFiles, WriteCreatesFoldersAndReadsBack) {
    QTemporaryDir dir;
    const FontToolPaths paths = FontToolPathsIn(ProgramFolder(dir.path()));
    // The library's folders do not exist in a fresh temporary folder, so WriteToolFile must create
    // them before writing.
    ASSERT_TRUE(WriteToolFile(paths.library, QByteArray("\x01\x02", 2)).done());
    const LoadedLibrary loaded = ReadLibraryFile(paths.library);
    ASSERT_TRUE(loaded.library);
    EXPECT_EQ(loaded.library->bytes(), QByteArray("\x01\x02", 2));
}

TEST(FontFiles, FailuresNameThePath) {
    QTemporaryDir dir;
    const QString missing = dir.path() + "/none.bin";
    // A missing library is reported with its full path after the message.
    EXPECT_EQ(ReadLibraryFile(missing).message, QStringLiteral("字库文件不存在：") + missing);
    // A plain file where a folder must be made.
    QFile blocker(dir.path() + "/E");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const FontToolPaths paths = FontToolPathsIn(ProgramFolder(dir.path()));
    const OperationResult result = WriteToolFile(paths.library, QByteArray(1, 'x'));
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("无法创建文件夹：")))
        << result.message.toStdString();
    // The message names the folder path below the blocking file.
    EXPECT_TRUE(result.message.contains(dir.path() + "/E/")) << result.message.toStdString();
    // A folder that does not take the file: the old file stays whole.
    QDir(dir.path()).mkdir("locked");
    QFile old(dir.path() + "/locked/zk.bin");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ::chmod(QFile::encodeName(dir.path() + "/locked").constData(), 0500);
    // Root ignores the permission bits, so the write-refusal checks run only for other users.
    if (::geteuid() != 0) {
        const OperationResult locked = WriteToolFile(dir.path() + "/locked/zk.bin", "new");
        EXPECT_EQ(locked.message, QStringLiteral("无法写入文件：") + dir.path() + "/locked/zk.bin");
        QFile check(dir.path() + "/locked/zk.bin");
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        // The old content must survive the failed write.
        EXPECT_EQ(check.readAll(), QByteArray("old"));
    }
    ::chmod(QFile::encodeName(dir.path() + "/locked").constData(), 0700);
}

TEST(FontDownloadStart, KeptFolderElseTheLibrarysElseTheProgramFolder) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString library = dir.path() + "/E/产品文件/Rz91XX全部/RZ9100K_RG";
    // Nothing generated, nothing chosen yet.
    EXPECT_EQ(FontDownloadStartFolder(folder), dir.path());
    ASSERT_TRUE(QDir().mkpath(library));
    // Once the library's folder exists, it is chosen.
    EXPECT_EQ(FontDownloadStartFolder(folder), library);
    // The folder a choice came from, kept in savefiles, wins while it exists.
    const QString other = dir.path() + "/字库/旧";
    ASSERT_TRUE(QDir().mkpath(other));
    QDir().mkpath(dir.path() + "/savefiles");
    QFile kept(dir.path() + "/savefiles/Xzzk_Dir.TXT");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(dir.path().toUtf8() + "/\xd7\xd6\xbf\xe2/\xbe\xc9");  // GBK "字库/旧"
    kept.close();
    // The kept folder is read as GBK and wins over the library folder while it exists.
    EXPECT_EQ(FontDownloadStartFolder(folder), other);
    ASSERT_TRUE(QDir(other).removeRecursively());
    // With the kept folder gone, the start falls back to the library folder.
    EXPECT_EQ(FontDownloadStartFolder(folder), library);
}

TEST(FontDownloadImage, PaddedOrRefused) {
    // A 17808-byte library is padded with zero bytes up to 208896.
    const FontDownloadImage generated = PrepareFontDownload(QByteArray(17808, '\x11'), "zk.bin");
    ASSERT_TRUE(generated.image);
    ASSERT_EQ(generated.image->size(), 208896);
    EXPECT_EQ(generated.image->left(17808), QByteArray(17808, '\x11'));
    EXPECT_EQ(generated.image->mid(17808), QByteArray(208896 - 17808, '\0'));
    // Exactly 208896 bytes is accepted; one more is refused, and the refusal ends with the file
    // name.
    EXPECT_TRUE(PrepareFontDownload(QByteArray(208896, '\x01'), "zk.bin").image);
    const FontDownloadImage longer = PrepareFontDownload(QByteArray(208897, '\0'), "big.bin");
    EXPECT_FALSE(longer.image);
    EXPECT_TRUE(longer.refusal.endsWith(QStringLiteral("big.bin")));
    // An empty library is refused with the file name after the message.
    EXPECT_EQ(PrepareFontDownload(QByteArray(), "e.bin").refusal,
              QStringLiteral("字库文件是空的：e.bin"));
}

}  // namespace
}  // namespace zimu
