// The caption texts of the four modes and the files they end in: which slots are
// saved, in GBK as typed; the static parameter files and how they are read back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "captions/mode_texts.h"
#include "captions/static_params_file.h"

namespace zimu {
namespace {

class CaptionFiles : public ::testing::Test {
  protected:
    // The path is built directly under savefiles, so the name checked is the one on disk.
    // <missing> marks a file that cannot be opened.
    QByteArray bytesOf(const QString& name) const {
        QFile file(dir_.path() + QStringLiteral("/savefiles/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The file is written under the exact name given, and the folder is created first. A failed
    // ASSERT returns only from this helper, not from the test.
    void put(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("savefiles")));
        QFile file(dir_.path() + QStringLiteral("/savefiles/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
};

// Only modes 0 to 3 own a slot: edits for 5 or −1 are ignored, and no slot starts out marked as
// sent.
TEST(ModeTexts, EditorChangesFollowTheCaptionModesOnly) {
    ModeTexts texts;
    texts.editorChanged(1, QStringLiteral("small"));
    texts.editorChanged(5, QStringLiteral("picture mode"));
    texts.editorChanged(-1, QStringLiteral("nothing"));
    EXPECT_EQ(texts.text(1), QStringLiteral("small"));
    EXPECT_EQ(texts.text(5), QString());
    for (int mode = 0; mode < 4; ++mode) {
        EXPECT_FALSE(texts.wasSent(mode));
    }
    // markSent sets the slot's text and its flag together.
    texts.markSent(3, QStringLiteral("sent"));
    EXPECT_TRUE(texts.wasSent(3));
    EXPECT_EQ(texts.text(3), QStringLiteral("sent"));
    // Later edits change the slot, not its flag.
    texts.editorChanged(3, QString());
    EXPECT_TRUE(texts.wasSent(3));
}

// Old files under other spellings are put in place first. The save must leave them alone when
// their slot is not written.
TEST_F(CaptionFiles, OnlySentSlotsWithTextAreSaved) {
    put(QStringLiteral("Fszk_Gdx.TXT"), "old small");
    put(QStringLiteral("FSZK_JZX.txt"), "old static");
    ModeTexts texts;
    // Slot 0 is sent with text, slot 1 is only edited, and slot 3 is sent then emptied without
    // parameters. Slot 2 is sent with parameters recorded.
    texts.markSent(0, QStringLiteral("中文\r\n字幕 "));
    texts.setText(1, QStringLiteral("edited, never sent"));
    texts.markSent(3, QStringLiteral("x"));
    texts.editorChanged(3, QString());  // sent, then emptied: the file stays
    texts.markSent(2, QStringLiteral("AB"));
    StaticCaptionParams params;
    params.lineSpacing = 16;
    params.horizontalOffset = 860;
    params.verticalPosition = 0;
    params.brightness = 4;
    params.background = 7;
    texts.recordStaticParams(2, params);
    ASSERT_TRUE(SaveModeTexts(folder_, texts).ok());

    // Slot 0 is stored as GBK bytes exactly as typed, keeping the CR LF and the trailing blank.
    EXPECT_EQ(bytesOf(QStringLiteral("Fszk_Gdd.TXT")),
              QByteArray::fromHex("D6D0CEC4") + "\r\n" + QByteArray::fromHex("D7D6C4BB") + " ");
    // Slot 1 was never sent and slot 3 is empty, so their old files keep their bytes.
    EXPECT_EQ(bytesOf(QStringLiteral("Fszk_Gdx.TXT")), "old small");
    EXPECT_EQ(bytesOf(QStringLiteral("Fszk_jzd.TXT")), "AB");
    EXPECT_EQ(bytesOf(QStringLiteral("FSZK_JZX.txt")), "old static");
    // Parameters are written for mode 2 only. Mode 3 recorded none, so jz_zkxia_cs.txt is not
    // created.
    EXPECT_EQ(bytesOf(QStringLiteral("jz_zkda_cs.txt")), "16\r\n860\r\n0\r\n4\r\n7\r\n");
    EXPECT_EQ(bytesOf(QStringLiteral("jz_zkxia_cs.txt")), "<missing>");
    // There are five files: the three written and the two old ones. No second spelling of a mode's
    // file is added.
    EXPECT_EQ(QDir(folder_.savefilesDir()).entryList(QDir::Files).size(), 5);
}

// A folder where a file must go makes that file unwritable, for root too (root
// ignores permission bits; no file can be renamed over a folder).
TEST_F(CaptionFiles, TheFilesThatCouldNotBeWrittenAreNamedAndTheOthersWritten) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("savefiles/Fszk_Gdd.TXT/inside")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("savefiles/jz_zkxia_cs.txt/inside")));
    ModeTexts texts;
    texts.markSent(0, QStringLiteral("scroll"));
    texts.markSent(2, QStringLiteral("large"));
    texts.recordStaticParams(2, StaticCaptionParams{});
    texts.markSent(3, QStringLiteral("small"));
    texts.recordStaticParams(3, StaticCaptionParams{});

    // The save goes on past each failure and returns every file it could not write, as full paths,
    // in this order.
    const SaveResult saved = SaveModeTexts(folder_, texts);
    EXPECT_FALSE(saved.ok());
    const QString savefiles = dir_.path() + QStringLiteral("/savefiles/");
    EXPECT_EQ(saved.unsavedFiles, (QStringList{savefiles + QStringLiteral("Fszk_Gdd.TXT"),
                                               savefiles + QStringLiteral("jz_zkxia_cs.txt")}));
    EXPECT_EQ(bytesOf(QStringLiteral("Fszk_jzd.TXT")), "large");
    EXPECT_EQ(bytesOf(QStringLiteral("jz_zkda_cs.txt")), "5\r\n5\r\n150\r\n0\r\n6\r\n");
    EXPECT_EQ(bytesOf(QStringLiteral("Fszk_jzx.TXT")), "small");
    // With the folder still in the way, saving mode 3's parameters on their own fails as well.
    EXPECT_FALSE(SaveStaticParams(folder_, 3, StaticCaptionParams{}));
}

TEST_F(CaptionFiles, StaticParamsRoundTrip) {
    ASSERT_TRUE(SaveStaticParams(folder_, 2, StaticCaptionParams{}));
    EXPECT_EQ(bytesOf(QStringLiteral("jz_zkda_cs.txt")), "5\r\n5\r\n150\r\n0\r\n6\r\n");
    const StaticCaptionParams small{0, 12, 300, 2, 3};
    ASSERT_TRUE(SaveStaticParams(folder_, 3, small));
    EXPECT_EQ(LoadStaticParams(folder_, 3), small);
    EXPECT_EQ(LoadStaticParams(folder_, 2), StaticCaptionParams{});
    // Mode 1 has no parameter file, so saving parameters for it returns false.
    EXPECT_FALSE(SaveStaticParams(folder_, 1, small));
}

// With the panel's current values, LoadStaticParams returns the values it would apply, or nothing
// at all.
TEST_F(CaptionFiles, StaticParamsAsThePanelTakesThem) {
    const StaticCaptionParams current{1, 2, 3, 1, 1};
    const struct {
        const char* file;
        std::optional<StaticCaptionParams> loaded;
    } cases[] = {
        {"8\r\n100\r\n200\r\n3\r\n0\r\n", StaticCaptionParams{8, 100, 200, 3, 0}},
        // Without line ends after the last line, as another editor may leave it.
        {"8\n100\n200\n3\n0", StaticCaptionParams{8, 100, 200, 3, 0}},
        // A value out of range stops the lines after it.
        {"8\r\n100\r\n700\r\n3\r\n0\r\n", StaticCaptionParams{8, 100, 3, 1, 1}},
        {"17\r\n100\r\n200\r\n3\r\n0\r\n", current},
        {"8\r\n100\r\n200\r\n3\r\nx\r\n", StaticCaptionParams{8, 100, 200, 3, 1}},
        // Fewer than five lines: nothing applies.
        {"8\r\n100\r\n200\r\n3\r\n", std::nullopt},
    };
    // Lines are read in order, line spacing first. A value out of range (700 is past the position
    // maximum of 620, 17 past the line spacing of 16) or not a number keeps the current value for
    // that field and for every field after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The file is put under an upper-case name, yet the load for mode 3 still finds it.
        put(QStringLiteral("JZ_ZKXIA_CS.TXT"), c.file);
        EXPECT_EQ(LoadStaticParams(folder_, 3, current), c.loaded);
    }
    QFile::remove(folder_.savefile(QStringLiteral("jz_zkxia_cs.txt")));
    EXPECT_EQ(LoadStaticParams(folder_, 3, current), std::nullopt);
}

}  // namespace
}  // namespace zimu
