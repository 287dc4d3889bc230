/*
 * Checks where the program keeps its data and how names below that folder are found.
 * ChooseProgramFolder ranks candidates from an option, ZIMU_HOME, the executable's folder, XDG and
 * HOME. ProgramFolder resolves the savefiles folder and the names in it without regard to case.
 * MakeProgramFolder creates a --data-dir or refuses it, and helpFile looks in the program folder
 * first, then in the installed data folders. Tests that change environment variables put them back
 * before checking.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/program_folder.h"

namespace zimu {
namespace {

// By the cases, the candidate fields are: option, ZIMU_HOME, the executable's folder, whether it
// is writable, XDG, and HOME. A writable program folder counts only when it does not end in
// usr/bin, even with a trailing slash or under another root. An XDG value that is not absolute
// falls through to HOME/.local/share/zimu.
TEST(ChooseProgramFolder, FirstAvailableCandidateWins) {
    struct Case {
        const char* what;
        ProgramFolderCandidates candidates;
        QString expected;
    };
    const QString exe = QStringLiteral("/opt/zimu/bin");
    const QString home = QStringLiteral("/home/op");
    const Case cases[] = {
        {"option first", {"/data", "/zh", exe, true, "/xdg", home}, "/data"},
        {"then ZIMU_HOME", {"", "/zh", exe, true, "/xdg", home}, "/zh"},
        {"then a writable program folder", {"", "", exe, true, "/xdg", home}, exe},
        {"read-only program folder: XDG", {"", "", exe, false, "/xdg", home}, "/xdg/zimu"},
        {"no XDG: the default below HOME",
         {"", "", exe, false, "", home},
         "/home/op/.local/share/zimu"},
        {"relative XDG is ignored",
         {"", "", exe, false, "rel", home},
         "/home/op/.local/share/zimu"},
        // Installed: root may write to /usr/bin, the settings still go to the data folder.
        {"writable /usr/bin: XDG", {"", "", "/usr/bin", true, "/xdg", home}, "/xdg/zimu"},
        {"writable /usr/local/bin/: HOME",
         {"", "", "/usr/local/bin/", true, "", home},
         "/home/op/.local/share/zimu"},
        {"an unpacked package's usr/bin: XDG",
         {"", "", "/tmp/root/usr/bin", true, "/xdg", home},
         "/xdg/zimu"},
        {"a build tree's bin is the program folder",
         {"", "", "/src/zimu/build/bin", true, "/xdg", home},
         "/src/zimu/build/bin"},
        {"/usr/bin given with the option: the option",
         {"/usr/bin", "", "/usr/bin", true, "", home},
         "/usr/bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseProgramFolder(c.candidates), c.expected) << c.what;
    }
}

TEST(ChooseProgramFolder, EnvironmentIsRead) {
    qputenv("ZIMU_HOME", "/tmp/zimu-home-test");
    // With no option, the ZIMU_HOME value is used; a given option wins over it.
    EXPECT_EQ(ProgramFolderFromEnvironment(QString()), QStringLiteral("/tmp/zimu-home-test"));
    EXPECT_EQ(ProgramFolderFromEnvironment(QStringLiteral("/d")), QStringLiteral("/d"));
    // Unset so that later tests see no ZIMU_HOME.
    qunsetenv("ZIMU_HOME");
}

class ProgramFolderTest : public ::testing::Test {
  protected:
    void touch(const QString& relative) {
        const QString path = QDir(tmp_.path()).filePath(relative);
        // Parent folders are made first, so touch accepts paths several folders deep.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir tmp_;
};

TEST_F(ProgramFolderTest, NamesResolveWithoutRegardToCase) {
    // The folder is spelled SaveFiles and the file is in capitals, yet lookups in other cases find
    // both.
    touch(QStringLiteral("SaveFiles/GB_DL_DZ.TXT"));
    const ProgramFolder folder(tmp_.path());
    EXPECT_EQ(folder.savefilesDir(), tmp_.path() + QStringLiteral("/SaveFiles"));
    EXPECT_EQ(folder.savefile(QStringLiteral("Gb_Dl_Dz.txt")),
              tmp_.path() + QStringLiteral("/SaveFiles/GB_DL_DZ.TXT"));
    // A name that does not exist keeps its spelling below the existing folder.
    EXPECT_EQ(folder.savefile(QStringLiteral("COM.TXT")),
              tmp_.path() + QStringLiteral("/SaveFiles/COM.TXT"));
    // path accepts backslash separators and resolves each part without regard to case.
    EXPECT_EQ(folder.path(QStringLiteral("savefiles\\gb_dl_dz.txt")),
              tmp_.path() + QStringLiteral("/SaveFiles/GB_DL_DZ.TXT"));
}

TEST_F(ProgramFolderTest, ExactNameIsPreferredAmongTwins) {
    touch(QStringLiteral("data.txt"));
    // Both twins exist, so only an exact match can decide between them.
    touch(QStringLiteral("DATA.TXT"));
    EXPECT_EQ(FindNoCase(tmp_.path(), QStringLiteral("DATA.TXT")),
              tmp_.path() + QStringLiteral("/DATA.TXT"));
    EXPECT_EQ(FindNoCase(tmp_.path(), QStringLiteral("data.txt")),
              tmp_.path() + QStringLiteral("/data.txt"));
}

TEST_F(ProgramFolderTest, EnsureSavefilesCreatesTheFolderOnce) {
    const ProgramFolder folder(tmp_.path());
    // The folder is made as savefiles in lower case; a second call on the existing folder still
    // succeeds.
    EXPECT_TRUE(folder.ensureSavefiles());
    EXPECT_TRUE(QFileInfo(tmp_.path() + QStringLiteral("/savefiles")).isDir());
    EXPECT_TRUE(folder.ensureSavefiles());
}

// One rule for --data-dir in all three programs: a missing folder is made with its
// parents, an existing one is used, anything else in its place is refused by name.
TEST_F(ProgramFolderTest, MakeProgramFolderCreatesWhatIsMissingAndRefusesAFile) {
    touch(QStringLiteral("a-file"));
    // dangling points at a name that is never made; the last check shows the name was not created
    // by following the link.
    ASSERT_TRUE(QFile::link(tmp_.path() + QStringLiteral("/nowhere"),
                            tmp_.path() + QStringLiteral("/dangling")));
    ASSERT_TRUE(QFile::link(tmp_.path() + QStringLiteral("/a-file"),
                            tmp_.path() + QStringLiteral("/link-to-file")));
    struct Case {
        QString relative;
        std::optional<QString> problem;
    };
    // Order matters: new exists by the second case because the first case made it with its
    // parents, and a-file/below fails because its parent is a file.
    const Case cases[] = {
        {QStringLiteral("new/deeper/folder"), std::nullopt},
        {QStringLiteral("new"), std::nullopt},  // exists now
        {QStringLiteral("a-file"), QStringLiteral(" is not a folder")},
        {QStringLiteral("link-to-file"), QStringLiteral(" is not a folder")},
        {QStringLiteral("dangling"), QStringLiteral(" is not a folder")},
        {QStringLiteral("a-file/below"), QStringLiteral("cannot create the folder ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative.toStdString());
        const QString root = tmp_.path() + u'/' + c.relative;
        const std::optional<QString> problem = MakeProgramFolder(root);
        if (!c.problem) {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_TRUE(QFileInfo(root).isDir());
        } else if (c.problem->startsWith(u' ')) {
            EXPECT_EQ(problem, root + *c.problem);
        } else {
            EXPECT_EQ(problem, *c.problem + root);
        }
    }
    // The refused file is left in place as a file.
    EXPECT_TRUE(QFileInfo(tmp_.path() + QStringLiteral("/a-file")).isFile());
    EXPECT_FALSE(QFileInfo::exists(tmp_.path() + QStringLiteral("/nowhere")));
}

TEST_F(ProgramFolderTest, HelpFileComesFromTheProgramFolderFirst) {
    touch(QStringLiteral("Help/OTHER_README.TXT"));
    const ProgramFolder folder(tmp_.path());
    EXPECT_EQ(folder.helpFile(QStringLiteral("other_readme.txt")),
              tmp_.path() + QStringLiteral("/Help/OTHER_README.TXT"));
    // A missing help file gives an empty string.
    EXPECT_EQ(folder.helpFile(QStringLiteral("no_such_help_file_here.txt")), QString());
}

// Beyond the program folder only the installed data folders count: the texts of the
// source tree the program was built from are never read.
TEST_F(ProgramFolderTest, HelpFileFallsBackToTheInstalledDataFolders) {
    touch(QStringLiteral("share/zimu/help/edit_addr_readme.txt"));
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(tmp_.path() + QStringLiteral("/share")));
    // An empty program folder forces the fallback to the data folders.
    QTemporaryDir empty;
    const ProgramFolder folder(empty.path());
    const QString found = folder.helpFile(QStringLiteral("edit_addr_readme.txt"));
    const QString notShippedHere = folder.helpFile(QStringLiteral("gd_nzzk_readme.txt"));
    // Restored right after the lookups, before anything is checked.
    qputenv("XDG_DATA_DIRS", saved);
    EXPECT_EQ(found, tmp_.path() + QStringLiteral("/share/zimu/help/edit_addr_readme.txt"));
    EXPECT_EQ(notShippedHere, QString());
}

}  // namespace
}  // namespace zimu
