/*
 * Checks that StoredChoices keeps four numeric choices, each as bare digits in its own file under
 * the "savefiles" directory of the program folder. The fixture builds a temporary directory, a
 * ProgramFolder over it and a StoredChoices over that folder. The helpers read and write those
 * files directly, so each test checks the on-disk form without going through the class. Store
 * calls report success as a bool, and readers return an empty std::optional for a missing or
 * unusable file.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/program_folder.h"
#include "settings/stored_choices.h"

namespace zimu {
namespace {

class StoredChoicesTest : public ::testing::Test {
  protected:
    // The tests assume StoredChoices puts its files in this directory under the temporary folder.
    QString savefiles() const { return tmp_.path() + QStringLiteral("/savefiles"); }
    // The directory is created first because no store call may have made it yet; the ASSERT_TRUE
    // returns only from this helper, not from the test.
    void put(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(savefiles());
        QFile f(savefiles() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as "<missing>", so an absent file never matches an
    // expected value, not even an empty one.
    QByteArray bytesOf(const QString& name) const {
        QFile f(savefiles() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Only files are listed, so a test can see whether a second file with a differently cased name
    // has appeared.
    QStringList entries() const { return QDir(savefiles()).entryList(QDir::Files); }

    // Declaration order matters: tmp_ must exist before folder_ and stored_ are built from its
    // path.
    QTemporaryDir tmp_;
    ProgramFolder folder_{tmp_.path()};
    StoredChoices stored_{folder_};
};

// The four choices map to COM.TXT, BTL.TXT, end_fs_mode.txt and Gb_Dl_Dz.TXT, and each holds only
// the digits with no line end.
TEST_F(StoredChoicesTest, EachChoiceIsOneNumberWithNoLineEndInItsOwnFile) {
    ASSERT_TRUE(stored_.storePortNumber(3));
    ASSERT_TRUE(stored_.storeBaudIndex(7));
    ASSERT_TRUE(stored_.storeSendMode(4));
    ASSERT_TRUE(stored_.storeTargetChoice(2));
    EXPECT_EQ(bytesOf(QStringLiteral("COM.TXT")), QByteArray("3"));
    EXPECT_EQ(bytesOf(QStringLiteral("BTL.TXT")), QByteArray("7"));
    EXPECT_EQ(bytesOf(QStringLiteral("end_fs_mode.txt")), QByteArray("4"));
    EXPECT_EQ(bytesOf(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("2"));
    EXPECT_EQ(stored_.portNumber(), 3);
    EXPECT_EQ(stored_.baudIndex(), 7);
    EXPECT_EQ(stored_.sendMode(), 4);
    EXPECT_EQ(stored_.targetChoice(), 2);
}

// The lower-case file is found for reading and is rewritten under its own name, so afterwards the
// directory still holds that one file and no upper-case twin.
TEST_F(StoredChoicesTest, ReadAndReplacedWhateverTheCase) {
    put(QStringLiteral("gb_dl_dz.txt"), "1");
    EXPECT_EQ(stored_.targetChoice(), 1);
    ASSERT_TRUE(stored_.storeTargetChoice(0));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("gb_dl_dz.txt")});
    EXPECT_EQ(bytesOf(QStringLiteral("gb_dl_dz.txt")), QByteArray("0"));
}

// Each case overwrites the file for its reader and expects nothing back: non-digits, an empty
// file, -1, or a value past the largest accepted (target 3, port 19, baud 8, send mode 7, where
// target 2, port 3, baud 7 and send mode 4 are accepted elsewhere).
TEST_F(StoredChoicesTest, MissingOrUnusableGivesNothing) {
    EXPECT_FALSE(stored_.portNumber());
    EXPECT_FALSE(stored_.baudIndex());
    EXPECT_FALSE(stored_.sendMode());
    EXPECT_FALSE(stored_.targetChoice());
    struct Case {
        const char* file;
        QByteArray content;
        // A pointer to a const member function, called below as (stored_.*c.read)().
        std::optional<int> (StoredChoices::*read)() const;
    };
    const Case cases[] = {
        {"Gb_Dl_Dz.TXT", "abc", &StoredChoices::targetChoice},
        {"Gb_Dl_Dz.TXT", "3", &StoredChoices::targetChoice},
        {"Gb_Dl_Dz.TXT", "-1", &StoredChoices::targetChoice},
        {"Gb_Dl_Dz.TXT", "", &StoredChoices::targetChoice},
        {"COM.TXT", "19", &StoredChoices::portNumber},
        {"BTL.TXT", "8", &StoredChoices::baudIndex},
        {"end_fs_mode.txt", "7", &StoredChoices::sendMode},
        {"end_fs_mode.txt", "x", &StoredChoices::sendMode},
    };
    for (const Case& c : cases) {
        put(QString::fromLatin1(c.file), c.content);
        // EXPECT_FALSE on the optional checks only that no value came back.
        EXPECT_FALSE((stored_.*c.read)()) << c.file << " = " << c.content.toStdString();
    }
    // A trailing CR LF is tolerated: "2\r\n" still reads as 2.
    put(QStringLiteral("Gb_Dl_Dz.TXT"), "2\r\n");
    EXPECT_EQ(stored_.targetChoice(), 2);
}

TEST_F(StoredChoicesTest, StoresSayWhenTheFileCouldNotBeWritten) {
    // A folder where the file must go: no file can be renamed over it, not even by
    // root (who runs the tests and whom permission bits would not stop).
    for (const char* name : {"COM.TXT", "BTL.TXT", "end_fs_mode.txt", "Gb_Dl_Dz.TXT"}) {
        // mkpath also creates savefiles itself, and the inner "inside" folder keeps each blocking
        // directory non-empty.
        ASSERT_TRUE(QDir().mkpath(savefiles() + QLatin1Char('/') + QLatin1String(name) +
                                  QStringLiteral("/inside")));
    }
    EXPECT_FALSE(stored_.storePortNumber(3));
    EXPECT_FALSE(stored_.storeBaudIndex(7));
    EXPECT_FALSE(stored_.storeSendMode(4));
    EXPECT_FALSE(stored_.storeTargetChoice(2));
    // Even when the write fails, the path accessors still name the file where the choice belongs.
    EXPECT_EQ(stored_.portFile(), savefiles() + QStringLiteral("/COM.TXT"));
    EXPECT_EQ(stored_.sendModeFile(), savefiles() + QStringLiteral("/end_fs_mode.txt"));
    EXPECT_EQ(stored_.targetChoiceFile(), savefiles() + QStringLiteral("/Gb_Dl_Dz.TXT"));
}

// The defaults are port 1 and baud index 7, and each call reports success both when it writes and
// when it leaves an existing file alone.
TEST_F(StoredChoicesTest, StartDefaultsAreWrittenOnlyWhenTheFileIsMissing) {
    ASSERT_TRUE(stored_.storeDefaultPortWhenMissing());
    ASSERT_TRUE(stored_.storeDefaultBaudWhenMissing());
    EXPECT_EQ(bytesOf(QStringLiteral("COM.TXT")), QByteArray("1"));
    EXPECT_EQ(bytesOf(QStringLiteral("BTL.TXT")), QByteArray("7"));
    // An unusable file stays as it is.
    ASSERT_TRUE(QFile::remove(savefiles() + QStringLiteral("/COM.TXT")));
    put(QStringLiteral("com.txt"), "abc");
    ASSERT_TRUE(stored_.storeDefaultPortWhenMissing());
    EXPECT_EQ(entries().filter(QStringLiteral("com"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("com.txt")});
    EXPECT_EQ(bytesOf(QStringLiteral("com.txt")), QByteArray("abc"));
}

}  // namespace
}  // namespace zimu
