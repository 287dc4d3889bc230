// Settings files with values that are not numbers or out of range: ignored,
// the default used, start-up completes.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>

#include "pty_pair.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::PtyPair;

TEST_F(WindowTest, UnusableSettingValuesAreIgnoredAndTheDefaultsUsed) {
    PtyPair pty;
    struct Case {
        const char* file;
        QByteArray content;
    };
    // Each case puts one unusable value into one settings file. The cases cover non-numbers,
    // negatives, empty content, values past the list ends, and a jz_pic_cs.txt whose lines hold no
    // numbers.
    const std::vector<Case> cases = {
        {"COM.TXT", "abc"},        {"COM.TXT", "19"},
        {"COM.TXT", "-4"},         {"COM.TXT", ""},
        {"BTL.TXT", "9"},          {"BTL.TXT", "x7"},
        {"BTL.TXT", "-1"},         {"end_fs_mode.txt", "abc"},
        {"end_fs_mode.txt", "12"}, {"end_fs_mode.txt", "-1"},
        {"end_fs_mode.txt", "7"},  {"Gb_Dl_Dz.txt", "3"},
        {"Gb_Dl_Dz.txt", "-1"},    {"Gb_Dl_Dz.txt", "q"},
        {"Gb_Dl_Dz.txt", ""},      {"jz_pic_cs.txt", "\xff\xfe\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const QString file = QString::fromLatin1(c.file);
        SCOPED_TRACE(file.toStdString() + " = " + c.content.toStdString());
        // The savefiles folder is wiped for every case, so each start is a first start except for
        // the one file under test.
        QDir(dir_.path() + QStringLiteral("/savefiles")).removeRecursively();
        // COM1 must open, so that the label and link checks below see the default port rather than
        // a failed one.
        mapPorts({QStringLiteral("COM1=") + pty.slavePath()});
        writeSavefile(file, c.content);
        op_.clear();

        auto w = std::make_unique<Form1>(folder(), &op_);
        // startUp must return true: a bad file is never allowed to stop start-up.
        ASSERT_TRUE(w->startUp());

        EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
        // These are the first-start defaults: send mode 5, target choice 0, port list index 1
        // (COM1) and rate list index 7 (115200).
        EXPECT_EQ(w->sendMode(), 5);
        EXPECT_EQ(w->targetChoice(), 0);
        EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->currentIndex(), 1);
        EXPECT_EQ(Child<QComboBox>(*w, "Combo2")->currentIndex(), 7);
        EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
                  QStringLiteral("串 口：COM1  波特率：115200BPS"));
        EXPECT_EQ(w->link().lineSettings(), QStringLiteral("115200,N,8,1"));
        EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("1"));
        // "3" passes the number check but names no option, since there are only three options,
        // indexes 0 to 2. So it is kept on disk and no option is checked. Every other case ends
        // with the file rewritten as 0.
        const bool beyondOptions = file == QStringLiteral("Gb_Dl_Dz.txt") && c.content == "3";
        if (beyondOptions) {
            // 3 or more: no option is selected, and the file is left as it is.
            EXPECT_EQ(savefile(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("3"));
            for (const char* option : {"Option2_0", "Option2_1", "Option2_2"}) {
                EXPECT_FALSE(Child<QRadioButton>(*w, option)->isChecked()) << option;
            }
        } else {
            EXPECT_EQ(savefile(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("0"));
        }
        if (file == QStringLiteral("BTL.TXT")) {
            // A rejected rate is neither corrected nor rewritten: the file still holds exactly the
            // bytes the case wrote.
            EXPECT_EQ(savefile(file), c.content);  // ignored, not rewritten
        }
        w->close();
        // Closing saves the send mode, so the bad value written for this case is replaced with 5.
        EXPECT_EQ(savefile(QStringLiteral("end_fs_mode.txt")), QByteArray("5"));
    }
}

// Values in range are taken as stored. Port 18 is chosen, and rate index 0 gives 1200 bit/s, which
// is also what the line is set to.
TEST_F(WindowTest, StoredPortAndRateWithinRangeAreUsed) {
    PtyPair pty;
    mapPorts({QStringLiteral("COM18=") + pty.slavePath()});
    writeSavefile(QStringLiteral("COM.TXT"), "18");
    writeSavefile(QStringLiteral("BTL.TXT"), "0");
    auto w = startWindow();
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->currentText(), QStringLiteral("COM18"));
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("串 口：COM18  波特率：1200BPS"));
    EXPECT_EQ(w->link().lineSettings(), QStringLiteral("1200,N,8,1"));
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("18"));
}

}  // namespace
}  // namespace zimu::app::test
