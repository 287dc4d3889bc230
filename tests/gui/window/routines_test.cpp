// Shared routines: notice box, report and help viewers, countdown, the
// other-functions toggle and the resize handler's target restore.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/clickable_label.h"
#include "app/panel_colours.h"
#include "app/panels/other_functions_panel.h"
#include "common/gbk.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

TEST_F(WindowTest, ClosingTheReportWindowEnablesTheMainWindowAgain) {
    auto w = startWithoutPort();
    // The report window disables the main window until it is closed.
    w->showReportWindow(QStringLiteral("地址 5 在线"));
    Form2* report = w->form2Window();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isEnabled());
    EXPECT_EQ(report->viewerText_->toPlainText(), QStringLiteral("地址 5 在线"));
    // No title: a blank, where Qt would show the program's name.
    EXPECT_EQ(report->windowTitle(), QStringLiteral(" "));
    EXPECT_FALSE(w->isEnabled());

    // Closing re-enables the main window at once, but form2Window becomes null only after the
    // deferred deletes are processed, as the report is deleted later.
    report->close();
    EXPECT_TRUE(w->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->form2Window(), nullptr);
}

TEST_F(WindowTest, AddressBookHasNoEmptyFrameBesideIt) {
    auto w = startWithoutPort();
    w->show();
    // Mode 6 makes the window wider than the book.
    for (int mode : {5, 6}) {
        // Each mode is chosen before the book is shown, so the layout is checked with the width of
        // that mode.
        w->selectSendMode(mode);
        w->showAddressBook();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Child<QGroupBox>(*w, "Frame13")->isVisible());
        EXPECT_FALSE(Child<QGroupBox>(*w, "Frame9")->isVisible()) << mode;
    }
}

TEST_F(WindowTest, OtherFunctionsCaptionIsClearOfItsGroups) {
    auto w = startWithoutPort();
    w->show();
    w->findChild<QAction*>(QStringLiteral("actionOtherFunctions"))->trigger();
    auto* panel = Child<QGroupBox>(*w, "Frame1");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("其它"));
    for (int i = 0; i < 4; ++i) {
        // All four groups Frame3_0 to Frame3_3 must start below the caption area and end within
        // the panel's height.
        const QRect group = Child<QGroupBox>(*w, QStringLiteral("Frame3_%1").arg(i))->geometry();
        EXPECT_GE(group.top(), panel->contentsRect().top()) << i;
        EXPECT_LT(group.bottom(), panel->height()) << i;
    }
}

TEST_F(WindowTest, TargetWindowOpensClearOfTheNotice) {
    auto w = startWithoutPort();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->showTargetPanel();
    QWidget* targets = w->targetDialog();
    ASSERT_NE(targets, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(targets));
    // The notice is shown after the target dialog opens; both rectangles are compared in screen
    // coordinates, hence mapToGlobal for the child label.
    w->showBusyNotice(QStringLiteral("操作完成"));
    auto* notice = Child<QLabel>(*w, "Text11");
    const QRect noticeOnScreen(notice->mapToGlobal(QPoint(0, 0)), notice->size());
    EXPECT_FALSE(targets->frameGeometry().intersects(noticeOnScreen))
        << targets->frameGeometry().x() << "," << targets->frameGeometry().y();
    const QRect screen = targets->screen()->availableGeometry();
    // The dialog must also lie wholly within the screen's available area, not just away from the
    // notice.
    EXPECT_TRUE(screen.contains(targets->frameGeometry()));
    // Hides the busy notice, which stays up until hidden.
    w->hideNotice();
}

TEST_F(WindowTest, NoticeBoxShowsItsTextForThePauseAndHides) {
    auto w = startWithoutPort();
    auto* notice = Child<QLabel>(*w, "Text11");
    QString seen;
    // showNotice waits out its pause inside the call; this zero-delay timer fires during that wait
    // and records what the box shows mid-pause.
    QTimer::singleShot(0, w.get(),
                       [&] { seen = notice->isVisible() ? notice->text() : QString(); });
    QElapsedTimer timer;
    timer.start();
    w->showNotice(QStringLiteral("操作完成"), 300);
    // 290 allows for timer slack under the 300 ms pause; 1500 bounds a wait that never ends.
    EXPECT_GE(timer.elapsed(), 290);
    EXPECT_LT(timer.elapsed(), 1500);
    // The box text is the given text after a leading "\r\n".
    EXPECT_EQ(seen, QStringLiteral("\r\n操作完成"));
    EXPECT_FALSE(notice->isVisible());
    // The box is inside the visible inner area.
    EXPECT_TRUE(w->innerArea()->rect().contains(notice->geometry()));

    // The busy variant returns at once and stays visible until hideNotice.
    w->showBusyNotice(QStringLiteral("正在读出…"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("\r\n正在读出…"));
    w->hideNotice();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(WindowTest, CountdownShowsTheRemainingSecondsThenTheTotalAgain) {
    auto w = startWithoutPort();
    const QColor normal = BoxBackground(Child<QLineEdit>(*w, "Text15"));
    QStringList shown;
    QObject::connect(Child<QLineEdit>(*w, "Text15"), &QLineEdit::textChanged,
                     [&](const QString& t) { shown << t; });
    w->startCountdown(3, Child<QLineEdit>(*w, "Text15"));
    EXPECT_TRUE(w->countdownRunning());
    // While counting, the box turns pink (255, 128, 128) and goes back to its normal background at
    // the end.
    EXPECT_EQ(BoxBackground(Child<QLineEdit>(*w, "Text15")), QColor(255, 128, 128));
    for (int i = 0; i < 3; ++i) {
        // Ticks are driven by hand, so three ticks of a count of 3 show 2, 1, 0 and then the total
        // 3 again, with no waiting.
        w->countdownTick();
    }
    EXPECT_EQ(shown, (QStringList{"2", "1", "0", "3"}));
    EXPECT_FALSE(w->countdownRunning());
    EXPECT_EQ(Child<QLineEdit>(*w, "Text15")->text(), QStringLiteral("3"));
    EXPECT_EQ(BoxBackground(Child<QLineEdit>(*w, "Text15")), normal);
}

TEST_F(WindowTest, CountdownTicksOncePerSecond) {
    auto w = startWithoutPort();
    QStringList shown;
    QList<qint64> times;
    QElapsedTimer timer;
    QObject::connect(Child<QLineEdit>(*w, "Text18"), &QLineEdit::textChanged,
                     [&](const QString& t) {
                         shown << t;
                         times << timer.elapsed();
                     });
    timer.start();
    w->startCountdown(2, Child<QLineEdit>(*w, "Text18"));
    // Here the real timer runs: a count of 2 shows "1" near one second, "0" about a second later,
    // then "2".
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->countdownRunning(); }, 4000));
    EXPECT_EQ(shown, (QStringList{"1", "0", "2"}));
    ASSERT_EQ(times.size(), 3);
    EXPECT_GE(times[0], 950);
    EXPECT_LT(times[0], 1600);
    // Each gap is bounded from 900 to 1600 ms to allow for scheduling slack.
    EXPECT_GE(times[1] - times[0], 900);
    EXPECT_LT(times[1] - times[0], 1600);
}

// The setup dialogs have no title: a blank, where Qt would show the program's name.
TEST_F(WindowTest, UntitledDialogsGetABlankTitle) {
    auto w = startWithoutPort();
    // Both setup dialogs take the form2Window place, so each is closed before the next opens.
    w->openWriteAddressDialog();
    ASSERT_NE(w->form2Window(), nullptr);
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral(" "));
    w->form2Window()->close();
    w->openFactoryOptionsDialog();
    ASSERT_NE(w->form2Window(), nullptr);
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral(" "));
    w->form2Window()->close();
    // A help viewer keeps its own title.
    w->showHelpWindow(QStringLiteral("other_readme.txt"), QStringLiteral("其他功能"));
    // A help viewer's title is "使用帮助---" followed by its topic.
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral("使用帮助---其他功能"));
}

TEST_F(WindowTest, HelpViewerShowsTheHelpTextInItsCaptionTopic) {
    auto w = startWithoutPort();
    auto* action = FindControl<QAction>(w.get(), QStringLiteral("actionHelp_edit_addr_readme"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    Form2* help = w->form2Window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("使用帮助---编辑设备地址"));
    EXPECT_TRUE(help->viewerText_->toPlainText().startsWith(QStringLiteral("编辑设备地址")));
    // A help viewer leaves the main window enabled, unlike the report window.
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(WindowTest, HelpTextOfTheProgramFolderComesFirstAndAMissingOneIsReported) {
    // A GBK file with CRLF lines in the program folder's help folder is shown with plain line
    // breaks and comes before any other copy.
    writeFile(QStringLiteral("help/jz_nzzk_readme.txt"),
              EncodeGbk(QStringLiteral("本地帮助\r\n第二行")));
    auto w = startWithoutPort();
    // Send mode 2 picks jz_nzzk_readme.txt and the topic "静止—大号字".
    w->selectSendMode(2);
    w->showHelpOnSendMode();
    ASSERT_NE(w->form2Window(), nullptr);
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral("使用帮助---静止—大号字"));
    EXPECT_EQ(w->form2Window()->viewerText_->toPlainText(), QStringLiteral("本地帮助\n第二行"));

    w->showHelpWindow(QStringLiteral("no_such_readme.txt"), QStringLiteral("X"));
    // A missing help file is reported inside the viewer as "帮助文件未找到".
    EXPECT_EQ(w->form2Window()->viewerText_->toPlainText(), QStringLiteral("帮助文件未找到"));
}

TEST_F(WindowTest, ShippedHelpTextsAreGbkWithCrLf) {
    const QString helpDir = QStringLiteral(ZIMU_SOURCE_DIR "/data/help/");
    for (const char* name : {"edit_addr_readme.txt", "other_readme.txt", "edit_jztw_readme.txt",
                             "gd_nzzk_readme.txt", "jz_nzzk_readme.txt"}) {
        SCOPED_TRACE(name);
        QFile file(helpDir + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        // Every LF must be part of a CRLF, and more than three lines must be present.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_GT(bytes.count("\r\n"), 3);
        const QString text = DecodeGbk(bytes);
        // Decoding must yield no replacement character, and encoding back must reproduce the bytes
        // exactly.
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(EncodeGbk(text), bytes);
    }
}

TEST_F(WindowTest, OtherFunctionsToggleAlternatesBetweenPanelAndAddressBook) {
    auto w = startWithoutPort();
    auto* action = FindControl<QAction>(w.get(), QStringLiteral("actionOtherFunctions"));
    ASSERT_NE(action, nullptr);

    action->trigger();
    EXPECT_EQ(Child<ClickableLabel>(*w, "Label8")->text(), QStringLiteral("收起其他功能"));
    EXPECT_TRUE(Child<QGroupBox>(*w, "Frame1")->isVisibleTo(w.get()));
    EXPECT_TRUE(Child<QLabel>(*w, "Label19")->isVisibleTo(w.get()));
    EXPECT_TRUE(Child<ClickableLabel>(*w, "Label2_20")->isVisibleTo(w.get()));
    EXPECT_FALSE(Child<QGroupBox>(*w, "Frame13")->isVisibleTo(w.get()));
    // The panel opens although Label8 lies below the visible area: its items can be seen.
    EXPECT_LT(Child<QGroupBox>(*w, "Frame1")->y(), w->innerArea()->height());

    action->trigger();
    EXPECT_EQ(Child<ClickableLabel>(*w, "Label8")->text(), QStringLiteral("打开其他功能"));
    EXPECT_FALSE(Child<QGroupBox>(*w, "Frame1")->isVisibleTo(w.get()));
    EXPECT_FALSE(Child<QLabel>(*w, "Label19")->isVisibleTo(w.get()));
    EXPECT_TRUE(Child<QGroupBox>(*w, "Frame13")->isVisibleTo(w.get()));

    // The panel's own toggle opens it again, the same as the menu action.
    Child<OtherFunctionsPanel>(*w, "Frame1")->toggle();
    EXPECT_TRUE(Child<QGroupBox>(*w, "Frame1")->isVisibleTo(w.get()));
}

TEST_F(WindowTest, PanelItemsWriteTheLastOperationRecordExceptHelp) {
    auto w = startWithoutPort();
    Child<OtherFunctionsPanel>(*w, "Frame1")->toggle();
    // Item 19 writes its name into the last-operation record; item 20 opens the help and leaves
    // the record as it was.
    Child<OtherFunctionsPanel>(*w, "Frame1")->runItem(19);
    EXPECT_EQ(Child<QLabel>(*w, "Label19")->text(), QStringLiteral(" 最后一次操作 →  不停滚动"));
    Child<OtherFunctionsPanel>(*w, "Frame1")->runItem(20);
    EXPECT_EQ(Child<QLabel>(*w, "Label19")->text(), QStringLiteral(" 最后一次操作 →  不停滚动"));
    ASSERT_NE(w->form2Window(), nullptr);
    EXPECT_EQ(w->form2Window()->windowTitle(), QStringLiteral("使用帮助---其他功能"));
}

TEST_F(WindowTest, StoredQueueTargetKeepsTheShortWindow) {
    writeSavefile(QStringLiteral("Gb_Dl_Dz.TXT"), "2");
    auto w = startWithoutPort();
    EXPECT_EQ(w->targetChoice(), 2);
    // The stored queue target 2 gives the short window of 4700 twips, with Label4 at 2448 twips
    // converted to pixels.
    EXPECT_EQ(w->windowHeightTwips(), 4700);
    EXPECT_EQ(Child<QLabel>(*w, "Label4")->x(), w->twips().px(2448));
    EXPECT_EQ(savefile(QStringLiteral("Gb_Dl_Dz.TXT")), QByteArray("2"));
    EXPECT_TRUE(Child<QCheckBox>(*w, "Check1")->isChecked());
}

TEST_F(WindowTest, StoredOneAddressTargetIsRestored) {
    // The lower-case file name is read too; the count of 1 below shows no second file with a
    // different case was written.
    writeSavefile(QStringLiteral("gb_dl_dz.txt"), "1");
    auto w = startWithoutPort();
    EXPECT_EQ(w->targetChoice(), 1);
    EXPECT_EQ(w->windowHeightTwips(), 7100);
    QDir savefiles(dir_.path() + QStringLiteral("/savefiles"));
    EXPECT_EQ(savefiles.entryList({QStringLiteral("gb_dl_dz.*")}, QDir::Files).size(), 1);
}

}  // namespace
}  // namespace zimu::app::test
