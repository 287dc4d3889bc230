// Start-up: the settings files of a first start, the caption, the lists and
// defaults that the start-up steps set, the layout, the silent splash phase.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/panels/address_book_panel.h"
#include "app/program_font.h"
#include "common/gbk.h"
#include "line_marker.h"
#include "pty_pair.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::BytesBeforeMarker;
using zimu::test::PtyPair;

// With an empty savefiles folder, start-up writes port 1, rate index 7, and 0 to KjSelect and
// Gb_Dl_Dz. It then opens COM1 at 115200 and ends in the static editor, with no box shown.
TEST_F(WindowTest, FirstStartCreatesTheSettingsFilesAndEndsInTheStaticEditor) {
    PtyPair pty;
    mapPorts({QStringLiteral("COM1=") + pty.slavePath()});

    auto w = startWindow();

    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("1"));
    EXPECT_EQ(savefile(QStringLiteral("BTL.TXT")), QByteArray("7"));
    EXPECT_EQ(savefile(QStringLiteral("KjSelect.txt")), QByteArray("0"));
    EXPECT_EQ(savefile(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("0"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("RZ480视频图形字符叠加器操控软件PW-V1.1"));
    EXPECT_EQ(w->sendMode(), 5);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo8")->currentText(), QStringLiteral("静止开机图文"));
    // isVisibleTo checks visibility relative to the window, so these frame checks hold even before
    // the window itself is shown.
    EXPECT_TRUE(Child<QGroupBox>(*w, "Frame12")->isVisibleTo(w.get()));
    EXPECT_FALSE(Child<QGroupBox>(*w, "Frame4")->isVisibleTo(w.get()));
    EXPECT_FALSE(Child<QGroupBox>(*w, "Frame8")->isVisibleTo(w.get()));
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(),
              QStringLiteral("串 口：COM1  波特率：115200BPS"));
    EXPECT_EQ(w->link().portNumber(), 1);
    EXPECT_EQ(w->link().lineSettings(), QStringLiteral("115200,N,8,1"));
    EXPECT_TRUE(w->loaded());
    EXPECT_TRUE(w->isVisible());
    // The splash window still exists after start-up, but it is hidden.
    ASSERT_NE(w->form2Window(), nullptr);  // the splash, hidden again
    EXPECT_FALSE(w->form2Window()->isVisible());
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
}

// COM1 is mapped to a path that does not exist, so opening it fails. Exactly one error box names
// the path, the port list falls back to index 0, and COM.TXT is rewritten as 0. The rate stays at
// its default of 7.
TEST_F(WindowTest, FirstStartWithTheDefaultPortMissingReportsItAndChoosesNoPort) {
    mapPorts({QStringLiteral("COM1=/nonexistent/ttyZIMU1")});
    auto w = startWindow();

    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("该串口不存在！（/nonexistent/ttyZIMU1）"));
    EXPECT_EQ(messages[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(messages[0].icon, Operator::Icon::Error);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(savefile(QStringLiteral("COM.TXT")), QByteArray("0"));
    EXPECT_EQ(savefile(QStringLiteral("BTL.TXT")), QByteArray("7"));
}

TEST_F(WindowTest, SoftwareNameFileGivesTheCaptionWhateverItsLetterCase) {
    for (const QString& name :
         {QStringLiteral("SoFtwareName.TXT"), QStringLiteral("softwarename.txt")}) {
        // removeRecursively deletes dir_ itself, so it is created again before each spelling. That
        // way only the one name file is present in each round.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        // The file is GBK-encoded, and only its first line becomes the caption; the second line
        // must not appear in it.
        writeFile(name, EncodeGbk(QStringLiteral("字幕控制 X\r\n第二行不用")));
        auto w = startWithoutPort();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("字幕控制 X")) << name.toStdString();
    }
}

// Each list is checked for its item count, the selected index and the selected text.
TEST_F(WindowTest, StartUpFillsEveryListAndDefault) {
    auto w = startWithoutPort();

    struct ListCase {
        QComboBox* list;
        int count;
        int index;
        QString text;
    };
    const std::vector<ListCase> cases = {
        {Child<QComboBox>(*w, "Combo20"), 18, 7, QStringLiteral("全部打开（保存）")},
        {Child<QComboBox>(*w, "Combo10"), 5, 4, QStringLiteral("⒌黑色字符")},
        {Child<QComboBox>(*w, "Combo11"), 8, 7, QStringLiteral("⒏背景白色")},
        {Child<QComboBox>(*w, "Combo13"), 8, 6, QStringLiteral("⒎无背景全透明")},
        {Child<QComboBox>(*w, "Combo21"), 8, 6, QStringLiteral("⒎无背景全透明")},
        {Child<QComboBox>(*w, "Combo26"), 5, 0, QStringLiteral("⒈字符最亮")},
        {Child<QComboBox>(*w, "Combo27"), 2, 1, QStringLiteral("黑色")},
        {Child<QComboBox>(*w, "Combo28"), 11, 0, QStringLiteral("外屏")},
        {Child<QComboBox>(*w, "Combo4"), 17, 5, QStringLiteral("5")},
        {Child<QComboBox>(*w, "Combo5"), 17, 5, QStringLiteral("5")},
        {Child<QComboBox>(*w, "Combo15"), 121, 60, QStringLiteral("原形")},
        {Child<QComboBox>(*w, "Combo17"), 61, 0, QStringLiteral("原形")},
        {Child<QComboBox>(*w, "Combo30"), 9, 0, QStringLiteral("外部视频输入")},
        {Child<QComboBox>(*w, "Combo8"), 7, 5, QStringLiteral("静止开机图文")},
        {Child<QComboBox>(*w, "Combo1"), 19, 0, QStringLiteral("关闭")},
        {Child<QComboBox>(*w, "Combo2"), 8, 7, QStringLiteral("115200")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        EXPECT_EQ(c.list->count(), c.count);
        EXPECT_EQ(c.list->currentIndex(), c.index);
        EXPECT_EQ(c.list->currentText(), c.text);
    }
    // The cancel entries at 8 and 17 start with exactly 21 spaces.
    EXPECT_EQ(Child<QComboBox>(*w, "Combo20")->itemText(8),
              QString(21, u' ') + QStringLiteral("取消退出"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo20")->itemText(9), QStringLiteral("全部关闭（不保存）"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo20")->itemText(17),
              QString(21, u' ') + QStringLiteral("取消退出"));
    // Combo15 runs from 上移60 at index 0, through 原形 at 60, to 下移60 at 120: 60 + 1 + 60 = 121
    // items. Combo17 runs from 原形 at 0 to +60 at 60, which is 61 items.
    EXPECT_EQ(Child<QComboBox>(*w, "Combo15")->itemText(0), QStringLiteral("上移60"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo15")->itemText(120), QStringLiteral("下移60"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo17")->itemText(60), QStringLiteral("+60"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo8")->itemText(0), QStringLiteral("滚动—大号字"));
    EXPECT_EQ(Child<QComboBox>(*w, "Combo8")->itemText(6), QStringLiteral("二维码或台标"));

    // Font lists: the same names, non-Latin names first, '@' names last.
    ASSERT_GT(Child<QComboBox>(*w, "Combo16")->count(), 0);
    EXPECT_EQ(Child<QComboBox>(*w, "Combo16")->count(), Child<QComboBox>(*w, "Combo12")->count());
    // Every installed family once, by its name without the foundry ("C059 [urw]" is "C059").
    QStringList plainNames;
    // A family can appear once per foundry. The suffix is cut only when " [" starts after position
    // 0 and the name ends in ']'. A name that begins with " [" is kept whole.
    for (QString family : QFontDatabase::families()) {
        const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
        if (bracket > 0 && family.endsWith(u']')) {
            family.truncate(bracket);
        }
        if (!plainNames.contains(family)) {
            plainNames.append(family);
        }
    }
    // The list must hold each family exactly once: its size equals the count after duplicates are
    // removed, and every plain name is found in it.
    EXPECT_EQ(Child<QComboBox>(*w, "Combo16")->count(), plainNames.size());
    for (const QString& name : plainNames) {
        EXPECT_EQ(Child<QComboBox>(*w, "Combo16")->findText(name, Qt::MatchExactly) >= 0, true)
            << name.toStdString();
    }
    EXPECT_EQ(Child<QComboBox>(*w, "Combo16")->currentIndex(), 0);
    // The QR title starts in the family the device's characters are drawn in, or in the
    // stand-in scripts/install-deps installs, as zimu-cli's qr and the font tool do.
    const bool deviceFontHere =
        Child<QComboBox>(*w, "Combo12")->findText(QStringLiteral("汉仪旗黑-55S")) >= 0;
    EXPECT_EQ(
        Child<QComboBox>(*w, "Combo12")->currentText(),
        deviceFontHere ? QStringLiteral("汉仪旗黑-55S") : QStringLiteral("WenQuanYi Zen Hei"));
    // A name is "wide" when its first character is above '~' (0x7E). Once a narrow name has been
    // seen, no wide name may follow. For example, 宋体 then Arial passes, but Arial then 宋体 fails.
    bool seenNarrow = false;
    for (int i = 0; i < Child<QComboBox>(*w, "Combo16")->count(); ++i) {
        const QString name = Child<QComboBox>(*w, "Combo16")->itemText(i);
        // Both font lists must match item for item, not just in count.
        EXPECT_EQ(name, Child<QComboBox>(*w, "Combo12")->itemText(i));
        const bool wide = name.front().unicode() > u'~';
        if (!wide) {
            seenNarrow = true;
        }
        EXPECT_FALSE(wide && seenNarrow)
            << "non-Latin name after a Latin one: " << name.toStdString();
    }

    // The mirror box follows every change of the caption box, the stored text included.
    EXPECT_EQ(Child<QPlainTextEdit>(*w, "Text13")->toPlainText(),
              QStringLiteral("在这里输入图文字符信息"));
    // The mirror box holds the same text as Text13.
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox4")->toPlainText(),
              QStringLiteral("在这里输入图文字符信息"));
    EXPECT_EQ(Child<QPlainTextEdit>(*w, "Text26")->toPlainText(), QStringLiteral("扫描服务指南"));
    EXPECT_FALSE(Child<QPlainTextEdit>(*w, "Text27")->toPlainText().isEmpty());
    // The rest are start-up defaults of the entry fields, the check box and the static caption
    // editor.
    EXPECT_EQ(Child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text12")->text(), QStringLiteral("32"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text22")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text9")->text(), QStringLiteral("470"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text5")->text(), QStringLiteral("550"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text23")->text(), QStringLiteral("50"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text15")->text(), QStringLiteral("0"));
    EXPECT_TRUE(Child<QCheckBox>(*w, "Check4")->isChecked());
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox1_0")->toPlainText(),
              QStringLiteral("欢迎使用多功能彩色滚动字幕机。"));
    EXPECT_FALSE(Child<QLabel>(*w, "Label26")->isVisibleTo(w.get()));
    EXPECT_FALSE(Child<QGroupBox>(*w, "Frame1")->isVisibleTo(w.get()));
    // No timer is left running once start-up is over.
    EXPECT_FALSE(Child<QTimer>(*w, "Timer4")->isActive());
}

TEST_F(WindowTest, ControlsCarryTheirNamesAndPositions) {
    auto w = startWithoutPort();
    // Twips converts layout units into pixels for the current screen.
    const Twips& t = w->twips();
    struct Place {
        const char* name;
        QString caption;
        // Positions are given in pixels at 96 dpi. Times 15 gives twips (1440 / 96), which t.px
        // converts back at the real dpi. For example, x = 8 becomes 120 twips.
        int x, y, width, height;  // pixels at 96 dpi
    };
    const std::vector<Place> places = {
        {"Command11_0", QStringLiteral("选择串口"), 8, 8, 113, 33},
        {"Command13", QStringLiteral("修改波特率"), 136, 8, 97, 33},
        {"Command15", QStringLiteral("读出设备参数"), 248, 8, 105, 33},
        {"Command29", QStringLiteral("读出图形参数"), 368, 8, 105, 33},
        {"Command21", QStringLiteral("恢复出厂"), 488, 8, 81, 33},
        {"Command26", QStringLiteral("重启"), 584, 8, 65, 33},
    };
    for (const auto& p : places) {
        // FindControl looks the button up by name. A null result fails only that name, and the
        // remaining buttons are still checked.
        auto* button = FindControl<QPushButton>(w.get(), QString::fromLatin1(p.name));
        ASSERT_NE(button, nullptr) << p.name;
        EXPECT_EQ(button->text(), p.caption);
        EXPECT_EQ(button->geometry(),
                  QRect(t.px(p.x * 15), t.px(p.y * 15), t.px(p.width * 15), t.px(p.height * 15)))
            << p.name;
    }
    // Frame12's rectangle is given directly in twips.
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame12")->geometry(),
              QRect(t.px(70), t.px(1200), t.px(9800), t.px(5300)));
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame12")->title(), QString());
    // The port label sits on the line above the caption and picture frames.
    EXPECT_EQ(Child<QLabel>(*w, "Label25")->x(), t.px(250));
    // The label's bottom edge must lie above 1020 twips, so it does not overlap the frames below
    // it.
    EXPECT_LT(Child<QLabel>(*w, "Label25")->geometry().bottom(), t.px(1020));
    EXPECT_EQ(Child<ClickableLabel>(*w, "Label8")->pos(), QPoint(t.px(180), t.px(7050)));
    EXPECT_EQ(Child<ClickableLabel>(*w, "Label8")->text(), QStringLiteral("打开其它功能"));
    // The inner area of a 10000 × 7100 window: Label8 lies below it.
    EXPECT_EQ(w->windowHeightTwips(), 7100);
    EXPECT_LT(w->innerArea()->height(), Child<ClickableLabel>(*w, "Label8")->y());
    EXPECT_GE(w->innerArea()->height(), Child<QGroupBox>(*w, "Frame12")->geometry().bottom());
    EXPECT_NE(FindControl<QPushButton>(w.get(), QStringLiteral("Command25_0")), nullptr);
    EXPECT_NE(FindControl<QPushButton>(w.get(), QStringLiteral("Command25_1")), nullptr);
    EXPECT_NE(FindControl<QComboBox>(w.get(), QStringLiteral("Combo20")), nullptr);
    // Fixed border, no maximize button.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The stored port 2 and rate index 3 (9600) are applied while the splash is up.
TEST_F(WindowTest, RestoringTheBaudRateUnderTheSplashSendsNothing) {
    PtyPair pty;
    mapPorts({QStringLiteral("COM2=") + pty.slavePath()});
    writeSavefile(QStringLiteral("COM.TXT"), "2");
    writeSavefile(QStringLiteral("BTL.TXT"), "3");

    auto w = startWindow();

    EXPECT_EQ(Child<QLabel>(*w, "Label25")->text(), QStringLiteral("串 口：COM2  波特率：9600BPS"));
    EXPECT_EQ(w->link().lineSettings(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(savefile(QStringLiteral("BTL.TXT")), QByteArray("3"));
    // The pty must receive no bytes up to the marker, so restoring the rate sends no command to
    // the device.
    EXPECT_EQ(BytesBeforeMarker(pty), QByteArray());
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
}

// data.txt holds address and name lines in turn, which gives 2 records. With Lv1Checked "01", the
// queue holds only address 7, the address of the second record.
TEST_F(WindowTest, TheAddressBookIsLoadedAtStartUp) {
    writeFile(QStringLiteral("data.txt"), EncodeGbk(QStringLiteral("5\r\n前台\r\n7\r\n后台\r\n")));
    writeSavefile(QStringLiteral("Lv1Checked.TXT"), "01");
    auto w = startWithoutPort();
    EXPECT_EQ(Child<AddressBookPanel>(*w, "Frame13")->book().size(), 2);
    EXPECT_EQ(w->targets().queue, QByteArray::fromHex("07"));
    EXPECT_EQ(Child<QGroupBox>(*w, "Frame13")->title(),
              QStringLiteral("设备地址队列 -- 共有2条设备地址记录"));
}

// A window closed before its start-up has loaded the settings (a termination
// signal under the splash) saves nothing: the stored settings stay as they are.
TEST_F(WindowTest, ClosingBeforeTheStartUpKeepsTheStoredSettings) {
    // These stored values differ from what a started window would write on close. Any save would
    // show up as a change.
    const std::pair<const char*, QByteArray> stored[] = {
        {"jz_pic_cs.txt", "0\r\n3\r\n200\r\n400\r\n60\r\n"},
        {"jz_char_cs.txt", "1\r\n2\r\n3\r\n"},
        {"pic_char.txt", "ABC"},
        {"end_fs_mode.txt", "3"},
    };
    for (const auto& [name, bytes] : stored) {
        writeSavefile(QString::fromLatin1(name), bytes);
    }

    // Constructed without calling startUp, then closed straight away.
    auto w = std::make_unique<Form1>(folder(), &op_);
    w->close();

    for (const auto& [name, bytes] : stored) {
        EXPECT_EQ(savefile(QString::fromLatin1(name)), bytes) << name;
    }
}

// SimSun first, as on the classic desktop; missing while WenQuanYi is installed it
// is left out (a missing family costs a substitute search for every script);
// with neither, fontconfig keeps substituting for SimSun.
TEST(ProgramFont, FamiliesFollowWhatIsInstalled) {
    // SimSun is listed first and Liberation Sans last in every case.
    const QStringList all{QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                          QStringLiteral("Liberation Sans")};
    const QStringList withoutSimSun{QStringLiteral("WenQuanYi Zen Hei"),
                                    QStringLiteral("Liberation Sans")};
    const struct {
        QStringList installed;
        QStringList expected;
    } cases[] = {
        {{QStringLiteral("DejaVu Sans"), QStringLiteral("SimSun"),
          QStringLiteral("WenQuanYi Zen Hei")},
         all},
        {{QStringLiteral("SimSun")}, all},
        {{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei")}, withoutSimSun},
        {{QStringLiteral("wenquanyi zen hei")}, withoutSimSun},
        {{QStringLiteral("simsun"), QStringLiteral("WenQuanYi Zen Hei")}, all},
        {{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")}, all},
        {{}, all},
    };
    // Installed names are matched without regard to letter case. "wenquanyi zen hei" still drops
    // SimSun, and "simsun" keeps it. When neither font is installed, including the empty list, the
    // full list is returned.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed.join(u',').toStdString());
        EXPECT_EQ(ProgramFontFamilies(c.installed), c.expected);
    }
}

}  // namespace
}  // namespace zimu::app::test
