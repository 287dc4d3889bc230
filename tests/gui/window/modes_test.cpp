// Send modes: the stored mode, the panel routines, the settings files applied
// while starting and written at shutdown.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/gbk.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

// Joins lines with CRLF and encodes them as GBK, the form in which the settings files are read and
// written.
QByteArray Crlf(const QStringList& lines) {
    return EncodeGbk(lines.join(QStringLiteral("\r\n")));
}

// A stored mode 3 is applied while starting, so mode 3's five caption settings reach Combo5,
// Text4, Text21, Combo26 and Combo21 in file order. The window still ends up in mode 5, and
// closing writes "5" back.
TEST_F(WindowTest, StoredModeThreeIsPassedThroughAndModeFiveIsSavedAtClose) {
    writeSavefile(QStringLiteral("end_fs_mode.txt"), "3");
    // Only entering mode 3 applies the small static caption settings.
    writeSavefile(QStringLiteral("jz_zkxia_cs.txt"), Crlf({"9", "44", "300", "2", "4"}));

    auto w = startWithoutPort();

    EXPECT_EQ(w->sendMode(), 5);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo5")->currentIndex(), 9);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text4")->text(), QStringLiteral("44"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text21")->text(), QStringLiteral("300"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo26")->currentIndex(), 2);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo21")->currentIndex(), 4);

    // Closing is what writes end_fs_mode.txt. The file holds the bare mode digit, with no line
    // break.
    w->close();
    EXPECT_EQ(savefile(QStringLiteral("end_fs_mode.txt")), QByteArray("5"));
}

// With no end_fs_mode.txt, jz_zkxia_cs.txt is not applied: Combo5 stays at index 5 and Text4 at
// "5", whatever the file holds.
TEST_F(WindowTest, WithoutStoredModeTheStaticCaptionSettingsStayAtTheirDefaults) {
    writeSavefile(QStringLiteral("jz_zkxia_cs.txt"), Crlf({"9", "44", "300", "2", "4"}));
    auto w = startWithoutPort();
    EXPECT_EQ(Child<QComboBox>(*w, "Combo5")->currentIndex(), 5);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text4")->text(), QStringLiteral("5"));
}

// A stored mode 6 shows the logo-mode notice once at start-up, untitled and without an icon. The
// window then still settles in mode 5.
TEST_F(WindowTest, StoredLogoModeShowsTheTenThousandChangesNoticeAtStartUp) {
    writeSavefile(QStringLiteral("end_fs_mode.txt"), "6");
    auto w = startWithoutPort();
    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("您当前选择了静止台标图文模式，一般用于信息不需要经常变更的情况。\r\n\r\n"
                       "系统提示您：此模式允许最多修改次数为1万次")));
    EXPECT_TRUE(messages[0].text.endsWith(
        QStringLiteral("下载完毕后，字幕机将重启，当前的临时信息将丢失！")));
    EXPECT_EQ(messages[0].title, QString());
    EXPECT_EQ(messages[0].icon, Operator::Icon::None);
    EXPECT_EQ(w->sendMode(), 5);
}

// The cases run in order on one window, so each one also checks leaving the mode before it. Mode 6
// sits between 4 and 5 so that both ways out of it are covered. Only mode 6 adds a message.
TEST_F(WindowTest, ModeMenuSwitchesPanelsAndTheLogoModeAlwaysWarns) {
    auto w = startWithoutPort();
    struct Case {
        int mode;
        bool frame4, frame12, frame8, refresh, append, check5;
    };
    const std::vector<Case> cases = {
        {0, true, false, false, true, true, true},    {1, true, false, false, true, true, true},
        {2, true, false, false, true, false, true},   {3, true, false, false, true, false, true},
        {4, false, true, false, false, false, false}, {6, false, false, true, false, false, false},
        {5, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared per case, so the message count belongs to that one switch.
        op_.clear();
        auto* action = FindControl<QAction>(w.get(), QStringLiteral("actionMode_%1").arg(c.mode));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(w->sendMode(), c.mode);
        EXPECT_TRUE(action->isChecked());
        EXPECT_EQ(Child<QGroupBox>(*w, "Frame4")->isVisibleTo(w.get()), c.frame4);
        EXPECT_EQ(Child<QGroupBox>(*w, "Frame12")->isVisibleTo(w.get()), c.frame12);
        EXPECT_EQ(Child<QGroupBox>(*w, "Frame8")->isVisibleTo(w.get()), c.frame8);
        EXPECT_EQ(Child<QPushButton>(*w, "Command25_0")->isVisibleTo(w.get()), c.refresh);
        EXPECT_EQ(Child<QPushButton>(*w, "Command25_1")->isVisibleTo(w.get()), c.append);
        EXPECT_EQ(Child<QCheckBox>(*w, "Check5")->isVisibleTo(w.get()), c.check5);
        // No mode switch leaves an edit panel flagged.
        EXPECT_EQ(w->editPanelFlag(), 0);
        EXPECT_EQ(op_.messages().size(), c.mode == 6 ? 1 : 0);
        // Frame4's title follows Combo8's current text, so the title stays tied to that list's
        // entry for the mode.
        if (c.frame4) {
            EXPECT_EQ(
                Child<QGroupBox>(*w, "Frame4")->title(),
                QStringLiteral("当前发送模式 → ") + Child<QComboBox>(*w, "Combo8")->currentText());
        }
        if (c.mode == 6) {
            EXPECT_EQ(Child<QGroupBox>(*w, "Frame8")->title(),
                      QStringLiteral("当前发送模式 → 二维码或台标"));
        }
        // Frame12 keeps an empty title in every mode, including the modes that show it.
        EXPECT_EQ(Child<QGroupBox>(*w, "Frame12")->title(), QString());
    }
}

// Each caption mode keeps the editor's last text, typed or loaded.
// Mode 6 moves the picture font list to its frame's edge, over its label "字体";
// every other mode puts it back beside the label.
TEST_F(WindowTest, FontListIsBackBesideItsLabelAfterTheLogoMode) {
    auto w = startWithoutPort();
    w->show();
    auto* fontList = Child<QComboBox>(*w, "Combo16");
    QLabel* label = nullptr;
    // The label is searched among the font list's siblings by its text. If several match, the last
    // one found is kept.
    for (QLabel* l : fontList->parentWidget()->findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("字体")) {
            label = l;
        }
    }
    ASSERT_NE(label, nullptr);
    // The home geometry is taken before mode 6 has ever run, so it is the layout's own position.
    const QRect home = fontList->geometry();
    ASSERT_FALSE(home.intersects(label->geometry()));
    // Each round goes into mode 6 and out to a different mode. The list must return exactly to the
    // home rectangle every time, not just near it.
    for (const int mode : {5, 4, 0, 2}) {
        w->selectSendMode(6);
        EXPECT_EQ(fontList->x(), 0) << "mode 6 moves it to the frame's edge";
        w->selectSendMode(mode);
        EXPECT_EQ(fontList->geometry(), home) << mode;
    }
    // Where the operator sees it: the text panel brought into view.
    w->selectSendMode(6);
    // In mode 6 the check only counts once the text panel is in view, which is where the operator
    // would see the list over its label.
    w->showTextPanel();
    ASSERT_TRUE(fontList->isVisible());
    EXPECT_FALSE(fontList->geometry().intersects(label->geometry()));
}

// Modes 2 and 3 each keep their own text. With no stored file they fall back to the built-in
// texts. Text typed in mode 2 comes back on returning to mode 2, while mode 3 keeps showing its
// built-in text.
TEST_F(WindowTest, StaticModeFallsBackToTheBuiltInFontTextAndKeepsWhatWasTyped) {
    auto w = startWithoutPort();
    w->selectSendMode(2);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(),
              QStringLiteral("静止内置大号字库"));
    EXPECT_TRUE(Child<QGroupBox>(*w, "Frame7")->isVisibleTo(w.get()));
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("别的文字"));
    w->selectSendMode(3);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(),
              QStringLiteral("静止内置小号字库"));
    w->selectSendMode(2);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(), QStringLiteral("别的文字"));
    w->selectSendMode(3);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(),
              QStringLiteral("静止内置小号字库"));
}

TEST_F(WindowTest, StaticModeTakesTheStoredCaptionText) {
    // Fszk_jzd.TXT supplies mode 2's text. Its CRLF line ends arrive in the editor as single "\n"
    // breaks.
    writeSavefile(QStringLiteral("Fszk_jzd.TXT"), Crlf({"第一行", "第二行"}));
    auto w = startWithoutPort();
    w->selectSendMode(2);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(),
              QStringLiteral("第一行\n第二行"));
}

TEST_F(WindowTest, ScrollModeShowsTheStoredLargeFontText) {
    // Fszk_Gdd.TXT supplies mode 0's text. Mode 0 also shows the boot-message check box.
    writeSavefile(QStringLiteral("Fszk_Gdd.TXT"), EncodeGbk(QStringLiteral("今日新闻")));
    auto w = startWithoutPort();
    w->selectSendMode(0);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(), QStringLiteral("今日新闻"));
    EXPECT_TRUE(Child<QCheckBox>(*w, "Check5")->isVisibleTo(w.get()));
}

// A stored caption far longer than any device takes (one line without blanks
// kept the editor busy for minutes) is cut to 10000 characters, and that is said.
TEST_F(WindowTest, OverlongStoredCaptionIsCutAndSaidSo) {
    // The stored text is 300000 bytes on one line. Only the first 10000 characters are loaded, and
    // a message names the file and the limit.
    writeSavefile(QStringLiteral("Fszk_Gdd.TXT"), QByteArray(300000, 'x'));
    auto w = startWithoutPort();
    w->selectSendMode(0);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(),
              QString(10000, QLatin1Char('x')));
    EXPECT_TRUE(op_.messages().contains(
        QStringLiteral("文件Fszk_Gdd.TXT中的文字太长，只载入了前10000个字符")))
        << op_.messages().join(u'|').toStdString();
}

// A caption that can be sent is loaded whole: 5 lines of 399 characters are 2003
// characters with their line breaks but 1999 on the device.
TEST_F(WindowTest, SendableStoredCaptionsAreLoadedWhole) {
    // 399 copies of U+4E2D per line. Mode 1 loads them from Fszk_Gdx.TXT, while mode 2 loads 4000
    // 'y' from Fszk_jzd.TXT. Both are well under the 10000-character cut, so both load whole and
    // no message is shown.
    const QString line = QString(399, QChar(0x4E2D));
    const QStringList lines{line, line, line, line, line};
    writeSavefile(QStringLiteral("Fszk_Gdx.TXT"), EncodeGbk(lines.join(QStringLiteral("\r\n"))));
    writeSavefile(QStringLiteral("Fszk_jzd.TXT"), QByteArray(4000, 'y'));
    auto w = startWithoutPort();
    w->selectSendMode(1);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(), lines.join(QLatin1Char('\n')));
    w->selectSendMode(2);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(), QString(4000, u'y'));
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
}

TEST_F(WindowTest, BootMessageOptionSwitchesTheRefreshButtonCaption) {
    auto w = startWithoutPort();
    w->selectSendMode(0);
    // Each click toggles Check5. The refresh button's caption goes to "保存为开机" and back to "刷新发送".
    Child<QCheckBox>(*w, "Check5")->click();
    EXPECT_EQ(Child<QPushButton>(*w, "Command25_0")->text(), QStringLiteral("保存为开机"));
    Child<QCheckBox>(*w, "Check5")->click();
    EXPECT_EQ(Child<QPushButton>(*w, "Command25_0")->text(), QStringLiteral("刷新发送"));
}

TEST_F(WindowTest, PictureSettingsWithABadFontIndexSetOnlyTheFirstTwoControls) {
    // The third value, the font index, is 99999. Only Text12 and Combo4 take their stored values
    // (48 and 7). Every later control keeps its default, and no message is shown.
    writeSavefile(QStringLiteral("jz_pic_cs.txt"),
                  Crlf({"48", "7", "99999", "10", "3", "0", "100", "200", "1", "-20", "0"}));
    auto w = startWithoutPort();
    EXPECT_EQ(Child<QLineEdit>(*w, "Text12")->text(), QStringLiteral("48"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo4")->currentIndex(), 7);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo16")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo15")->currentIndex(), 60);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo17")->currentIndex(), 0);
    EXPECT_TRUE(Child<QCheckBox>(*w, "Check4")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(*w, "Text22")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text9")->text(), QStringLiteral("470"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo13")->currentIndex(), 6);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text23")->text(), QStringLiteral("50"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo27")->currentIndex(), 1);
    EXPECT_TRUE(op_.messages().isEmpty());
}

TEST_F(WindowTest, PictureSettingsAreAppliedWholeAndWrittenBackAtClose) {
    // The eleven values map in file order to Text12, Combo4, Combo16, Combo15, Combo17, Check4
    // ("0" is unchecked), Text22, Text9, Combo13, Text23 and Combo27.
    const QStringList stored = {"48", "7", "1", "10", "3", "0", "100", "200", "2", "-20", "0"};
    writeSavefile(QStringLiteral("jz_pic_cs.txt"), Crlf(stored));
    writeSavefile(QStringLiteral("pic_char.txt"), Crlf({"台标文字", "第二行"}));
    auto w = startWithoutPort();
    EXPECT_EQ(Child<QComboBox>(*w, "Combo16")->currentIndex(), 1);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo15")->currentIndex(), 10);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo17")->currentIndex(), 3);
    EXPECT_FALSE(Child<QCheckBox>(*w, "Check4")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(*w, "Text22")->text(), QStringLiteral("100"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text9")->text(), QStringLiteral("200"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo13")->currentIndex(), 2);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text23")->text(), QStringLiteral("-20"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo27")->currentIndex(), 0);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox4")->toPlainText(),
              QStringLiteral("台标文字\n第二行"));
    // Entering a picture mode after start-up takes the loaded text along.
    w->selectSendMode(4);
    EXPECT_EQ(w->lastPictureText(), QStringLiteral("台标文字\n第二行"));
    EXPECT_EQ(Child<QPlainTextEdit>(*w, "Text13")->toPlainText(),
              QStringLiteral("台标文字\n第二行"));
    // Mode 5 again, so that close saves "5".
    w->selectSendMode(5);

    Child<QLineEdit>(*w, "Text22")->setText(QStringLiteral("300"));
    Child<QComboBox>(*w, "Combo5")->setCurrentIndex(2);
    w->close();
    QStringList expected = stored;
    // Only the seventh value, Text22, changed, so the file is written back as stored with "300" in
    // that position.
    expected[6] = QStringLiteral("300");
    EXPECT_EQ(savefile(QStringLiteral("jz_pic_cs.txt")), Crlf(expected));
    // Combo5's index 2 becomes the first line. The other four lines are the defaults of the
    // remaining small-caption controls (Text4's default is "5").
    EXPECT_EQ(savefile(QStringLiteral("jz_char_cs.txt")), Crlf({"2", "5", "150", "0", "6"}));
    EXPECT_EQ(savefile(QStringLiteral("pic_char.txt")), Crlf({"台标文字", "第二行"}));
    EXPECT_EQ(savefile(QStringLiteral("end_fs_mode.txt")), QByteArray("5"));
}

TEST_F(WindowTest, ShortPictureSettingsFileAppliesNothing) {
    // Three values are fewer than the eleven the file needs, so none is applied: even Text12 and
    // Combo4 keep their defaults "32" and 5.
    writeSavefile(QStringLiteral("jz_pic_cs.txt"), Crlf({"48", "7", "1"}));
    auto w = startWithoutPort();
    EXPECT_EQ(Child<QLineEdit>(*w, "Text12")->text(), QStringLiteral("32"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo4")->currentIndex(), 5);
}

// With no pic_char.txt, the prompt fills RichTextBox4. Close writes it back as a single GBK line
// with no CRLF.
TEST_F(WindowTest, EmptyPictureTextGivesThePrompt) {
    auto w = startWithoutPort();
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox4")->toPlainText(),
              QStringLiteral("在这里输入图文字符信息"));
    w->close();
    EXPECT_EQ(savefile(QStringLiteral("pic_char.txt")),
              EncodeGbk(QStringLiteral("在这里输入图文字符信息")));
}

}  // namespace
}  // namespace zimu::app::test
