/*
 * Tests how the target choice is kept in Gb_Dl_Dz.TXT under the program folder's savefiles
 * subfolder. Storing writes one digit with no line end: Broadcast 0, OneAddress 1, Queue 2.
 * Loading finds the file whatever the case of its name, and treats a missing file or unusable
 * content as Broadcast. selectTargetChoice stores the choice and also sets the verify flag on the
 * TargetSet.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "link/targets.h"
#include "settings/program_folder.h"

namespace zimu {
namespace {

// The helpers write and read savefiles directly with QFile and QDir, so the checks do not depend
// on the code under test.
class TargetChoiceFile : public ::testing::Test {
  protected:
    QString savefiles() const { return tmp.path() + QStringLiteral("/savefiles"); }
    void put(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(savefiles());
        QFile f(savefiles() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file yields a marker that can never equal a stored digit, so the comparison fails
    // visibly instead of matching empty content.
    QByteArray bytesOf(const QString& name) const {
        QFile f(savefiles() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const { return QDir(savefiles()).entryList(QDir::Files); }

    QTemporaryDir tmp;
    // Declared after tmp, so by member initialisation order the temporary folder already exists
    // when the ProgramFolder is built from its path.
    ProgramFolder folder{tmp.path()};
};

TEST_F(TargetChoiceFile, StoredUnderUpperCaseExtensionWithNoLineEnd) {
    storeTargetChoice(folder, TargetChoice::Queue);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Gb_Dl_Dz.TXT")});
    EXPECT_EQ(bytesOf(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("2"));
    EXPECT_EQ(loadTargetChoice(folder), TargetChoice::Queue);
}

// An existing lower-case file is both read and overwritten in place; entries() shows that no
// second, upper-case file is created beside it.
TEST_F(TargetChoiceFile, ReadAndReplacedWhateverTheCase) {
    put(QStringLiteral("gb_dl_dz.txt"), "1");
    EXPECT_EQ(loadTargetChoice(folder), TargetChoice::OneAddress);
    storeTargetChoice(folder, TargetChoice::Broadcast);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("gb_dl_dz.txt")});
    EXPECT_EQ(bytesOf(QStringLiteral("gb_dl_dz.txt")), QByteArray("0"));
}

TEST_F(TargetChoiceFile, MissingOrUnusableMeansBroadcast) {
    EXPECT_EQ(loadTargetChoice(folder), TargetChoice::Broadcast);
    // Letters, an out-of-range digit, a negative number and empty content all load as Broadcast.
    for (const QByteArray& content :
         {QByteArray("abc"), QByteArray("3"), QByteArray("-1"), QByteArray("")}) {
        put(QStringLiteral("Gb_Dl_Dz.TXT"), content);
        EXPECT_EQ(loadTargetChoice(folder), TargetChoice::Broadcast) << content.toStdString();
    }
    // A trailing CR LF is tolerated, so "2\r\n" still loads as Queue.
    put(QStringLiteral("Gb_Dl_Dz.TXT"), "2\r\n");
    EXPECT_EQ(loadTargetChoice(folder), TargetChoice::Queue);
}

// verify is true for OneAddress and Queue and false for Broadcast, and each selection rewrites the
// file.
TEST_F(TargetChoiceFile, OptionHandlerStoresAndSetsTheVerifyOption) {
    TargetSet targets;
    selectTargetChoice(targets, folder, TargetChoice::OneAddress);
    EXPECT_EQ(targets.choice, TargetChoice::OneAddress);
    EXPECT_TRUE(targets.verify);
    EXPECT_EQ(bytesOf(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("1"));

    selectTargetChoice(targets, folder, TargetChoice::Broadcast);
    EXPECT_FALSE(targets.verify);
    EXPECT_EQ(bytesOf(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("0"));

    selectTargetChoice(targets, folder, TargetChoice::Queue);
    EXPECT_TRUE(targets.verify);
    EXPECT_EQ(bytesOf(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("2"));
}

}  // namespace
}  // namespace zimu
