// The window's own Operator: real message boxes with the given icon, title,
// buttons and default button; notices in the notice box. Each box is inspected
// and answered from a timer while it runs.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <functional>

#include "app/translations.h"
#include "graphics/picture_file.h"
#include "operator/operator.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

// Holds what AnswerNextBox copies out of a box; seen stays false when no modal box appeared, and
// the other fields then keep these defaults.
struct SeenBox {
    bool seen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::WindowModality modality = Qt::NonModal;
    bool enabled = false;
};

// Polls for the modal box, records it and presses answer.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton answer) {
    // The timer is heap-allocated and disposes of itself with deleteLater once it finds a box. It
    // must be started before the blocking call, because the timeouts fire from the box's own event
    // loop.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, answer] {
        // activeModalWidget is null until the box is running, so earlier ticks return and polling
        // continues every 10 ms.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen.seen = true;
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        // defaultButton gives a push button; standardButton maps it back to the enum so it can be
        // compared with QMessageBox::No or Yes.
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.modality = box->windowModality();
        seen.enabled = box->isEnabled();
        // Clicking ends the box's loop and returns control to the call that opened it; answer has
        // to be one of the box's buttons.
        box->button(answer)->click();
    });
    poll->start();
}

// Polls for the modal box, lets look at it while it is up, then presses answer.
void LookAtNextBox(const std::function<void(QMessageBox*)>& look,
                   QMessageBox::StandardButton answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, look, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Unlike AnswerNextBox, this waits until the box is visible, so sizes read inside look are
        // those of the box as shown.
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        // look runs before the click, while the box is still up, so it can capture state that only
        // holds during the box, such as the notice's visibility.
        look(box);
        box->button(answer)->click();
    });
    poll->start();
}

class WindowOperatorTest : public WindowTest {
  protected:
    // Unlike startWindow, no operator is passed, so op() is the window's own and the fixture's op_
    // records nothing.
    std::unique_ptr<Form1> startOwn() {
        writeSavefile(QStringLiteral("COM.TXT"), "0");
        auto w = std::make_unique<Form1>(folder());  // its own Operator: real boxes
        EXPECT_TRUE(w->startUp());
        return w;
    }
};

TEST_F(WindowOperatorTest, QuestionsAreYesNoBoxesWithTheirDefaultButton) {
    auto w = startOwn();
    SeenBox seen;
    // The answer is armed before askYesNo, which blocks inside the box until the timer clicks No.
    AnswerNextBox(seen, QMessageBox::No);
    const bool yes = w->op().askYesNo(QStringLiteral("最后一次确定，真的要修改吗？"), QString(),
                                      Operator::Icon::Question, Operator::DefaultButton::No);
    EXPECT_FALSE(yes);
    // ASSERT stops the test when no box appeared, before the field checks would compare defaults.
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    // No title: a blank, where Qt would show the program's name.
    EXPECT_EQ(seen.title, QStringLiteral(" "));
    EXPECT_EQ(seen.text, QStringLiteral("最后一次确定，真的要修改吗？"));
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);

    SeenBox second;
    AnswerNextBox(second, QMessageBox::Yes);
    // This call passes a title, no icon, Yes as default and a trailing true, after which the box
    // is expected to be application modal.
    EXPECT_TRUE(w->op().askYesNo(
        QStringLiteral("向设备写入地址码时不能有多台设备连接\r\n\r\n确认只有单台设备连接吗？"),
        QStringLiteral("向设备写入地址码"), Operator::Icon::None, Operator::DefaultButton::Yes,
        true));
    ASSERT_TRUE(second.seen);
    EXPECT_EQ(second.title, QStringLiteral("向设备写入地址码"));
    // The text was passed with CRLF pairs and reaches the box with a single \n for each.
    EXPECT_EQ(second.text,
              QStringLiteral("向设备写入地址码时不能有多台设备连接\n\n确认只有单台设备连接吗？"));
    EXPECT_EQ(second.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(second.modality, Qt::ApplicationModal);
}

TEST_F(WindowOperatorTest, MessagesHaveTheirIconTitleAndOkButton) {
    auto w = startOwn();
    struct Case {
        Operator::Icon icon;
        QMessageBox::Icon shown;
        QString title;
        QString shownTitle;  // an empty title is a blank: Qt would put "zimu" there
    };
    const std::vector<Case> cases = {
        {Operator::Icon::Error, QMessageBox::Critical, QStringLiteral("警告！"),
         QStringLiteral("警告！")},
        {Operator::Icon::None, QMessageBox::NoIcon, QString(), QStringLiteral(" ")},
        {Operator::Icon::Warning, QMessageBox::Warning, QStringLiteral("错误"),
         QStringLiteral("错误")},
        {Operator::Icon::Information, QMessageBox::Information, QString(), QStringLiteral(" ")},
    };
    // Each case arms its own timer before message, because message blocks until its box is
    // answered.
    for (const auto& c : cases) {
        SeenBox seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        w->op().message(QStringLiteral("该串口不存在！"), c.title, c.icon);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.icon, c.shown);
        EXPECT_EQ(seen.title, c.shownTitle);
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

TEST_F(WindowOperatorTest, BoxesStayUsableWhileTheReportDisablesTheMainWindow) {
    auto w = startOwn();
    // The report window disables the main window; the box must still be enabled, or its buttons
    // could not be pressed.
    w->showReportWindow(QStringLiteral("报告"));
    ASSERT_FALSE(w->isEnabled());
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    w->op().message(QStringLiteral("通信错误！"), QString(), Operator::Icon::None);
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.enabled);
}

TEST_F(WindowOperatorTest, NoticesGoToTheNoticeBox) {
    auto w = startOwn();
    w->op().showBusyNotice(QStringLiteral("正在修改…"));
    // Child throws and fails the test if no QLabel named Text11 exists.
    EXPECT_TRUE(Child<QLabel>(*w, "Text11")->isVisible());
    // The notice text is expected with a leading CRLF before the given words.
    EXPECT_EQ(Child<QLabel>(*w, "Text11")->text(), QStringLiteral("\r\n正在修改…"));
    w->op().hideNotice();
    EXPECT_FALSE(Child<QLabel>(*w, "Text11")->isVisible());
}

TEST_F(WindowOperatorTest, BoxesShowTheirTitleAndEachLineOfTheirTextWhole) {
    auto w = startOwn();
    struct Case {
        QString text;
        QString title;
    };
    const std::vector<Case> cases = {
        {QStringLiteral(
             "警告：修改波特率操作只能在有线通信的情况下进行，使用无线数传模块时，修改波特率"
             "会导致通信暂时失效。\r\n因为这个操作只修改字幕机的通信波特率，而无线数传模块"
             "的波特率并没改变，这样字幕机的通信波特率与\r\n\r\n您确定要修改吗？"),
         QString()},
        {QStringLiteral("3, "), QStringLiteral("以下为没有发送成功的设备地址码")},
    };
    for (const auto& c : cases) {
        // These are filled in by the lambda while the box is up and checked only after message
        // returns.
        int labelWidth = 0;
        int widestLine = 0;
        int boxWidth = 0;
        int titleWidth = 0;
        LookAtNextBox(
            [&](QMessageBox* box) {
                // qt_msgbox_label is the object name Qt gives the box's text label.
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                labelWidth = label->contentsRect().width();
                // The box text holds \n breaks, so each line is measured on its own, and the
                // widest must fit the label without wrapping.
                for (const QString& line : box->text().split(u'\n')) {
                    widestLine = std::max(widestLine, label->fontMetrics().horizontalAdvance(line));
                }
                boxWidth = box->width();
                QFont bold = box->font();
                bold.setBold(true);
                // The title is measured in the bold version of the box's font.
                titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            },
            QMessageBox::Ok);
        w->op().message(c.text, c.title, Operator::Icon::None);
        EXPECT_GE(labelWidth, widestLine) << c.text.toStdString();
        // The title bar's icon and buttons need room beside the title.
        EXPECT_GE(boxWidth, titleWidth + 100) << c.title.toStdString();
    }
}

TEST_F(WindowOperatorTest, ResultBoxIsNotShownOverTheBusyNotice) {
    auto w = startOwn();
    QLabel* notice = Child<QLabel>(*w, "Text11");
    w->op().showBusyNotice(QStringLiteral("正在发送 …"));
    ASSERT_TRUE(notice->isVisible());
    // Starts true, so a box that never appears leaves the check below failing.
    bool noticeUpWithBox = true;
    LookAtNextBox([&](QMessageBox*) { noticeUpWithBox = notice->isVisible(); }, QMessageBox::Ok);
    w->op().message(QStringLiteral("下载成功！"), QString(), Operator::Icon::None);
    EXPECT_FALSE(noticeUpWithBox);
    EXPECT_FALSE(notice->isVisible());

    // A question in the middle of an operation: the notice returns once it is answered.
    w->op().showBusyNotice(QStringLiteral("正在发送 …"));
    noticeUpWithBox = true;
    LookAtNextBox([&](QMessageBox*) { noticeUpWithBox = notice->isVisible(); }, QMessageBox::Yes);
    EXPECT_TRUE(w->op().askYesNo(QStringLiteral("继续吗？"), QString(), Operator::Icon::Question,
                                 Operator::DefaultButton::Yes));
    EXPECT_FALSE(noticeUpWithBox);
    EXPECT_TRUE(notice->isVisible());
}

// Qt's own translation is installed with the program: the standard buttons speak
// Chinese (with their keyboard hint, as "否(&N)").
TEST_F(WindowOperatorTest, StandardButtonsReadChineseOnceTheTranslationIsLoaded) {
    // The translation is installed into the running application, so boxes created after this use
    // it.
    ASSERT_TRUE(InstallChineseTranslations(*QCoreApplication::instance()));
    // A plain QMessageBox, never shown and not made through the window; the button texts are read
    // straight off its buttons.
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // startsWith is used because each text carries a keyboard hint after the word.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是")));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("否")));
    EXPECT_TRUE(box.button(QMessageBox::Ok)->text().startsWith(QStringLiteral("确定")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("取消")));
}

// The picture dialog: its one filter in Chinese, and every column of the file list
// as wide as its heading and its texts.
TEST_F(WindowOperatorTest, PictureFileDialogShowsItsFilterAndColumnsWhole) {
    auto w = startOwn();
    const QString folder = dir_.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The long file name makes the name column need more width than a short one.
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/station_logo_of_the_evening_news.png")));

    // Problems are collected inside the timer and reported after chooseOpenFile returns, since
    // gtest assertions in the lambda would only leave the lambda.
    QStringList faults;
    bool seen = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    // Captures by reference; the lambda only runs inside chooseOpenFile, while these locals are
    // still alive.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen = true;
        // fileTypeCombo, treeView and sidebar are object names inside Qt's own widget-based file
        // dialog, so they are only found when that dialog is used.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (types == nullptr || view == nullptr) {
            faults << QStringLiteral("no file type list or no file list");
            // Rejecting on every path ends the dialog, so chooseOpenFile returns even after a
            // fault.
            dialog->reject();
            return;
        }
        if (types->currentText() !=
            QStringLiteral("图片文件 (*.bmp *.gif *.jpg *.jpeg *.ico *.png)")) {
            faults << QStringLiteral("filter: ") + types->currentText();
        }
        if (types->fontMetrics().horizontalAdvance(types->currentText()) > types->width()) {
            faults << QStringLiteral("the filter is cut");
        }
        // The list fills in the background; its texts decide the columns' widths.
        if (!QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; },
                             5000)) {
            faults << QStringLiteral("the picture is not listed");
        }
        // The extra wait gives the view time to resize its columns after the row arrives.
        QTest::qWait(100);
        QHeaderView* header = view->header();
        // A heading needs its text width plus the header margin on both sides.
        const int headingMargin =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // The width each column's texts need, as the list itself measures them (the
        // name with its icon), and its heading's.
        const QAbstractItemView* list = view;
        // Each visible column must be at least as wide as the larger of its content's size hint
        // and its heading.
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) {
                continue;
            }
            const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
            const int needed =
                std::max(list->sizeHintForColumn(column),
                         header->fontMetrics().horizontalAdvance(heading) + headingMargin);
            if (header->sectionSize(column) < needed) {
                faults << QStringLiteral("column %1 \"%2\": %3 of %4 pixels")
                              .arg(column)
                              .arg(heading)
                              .arg(header->sectionSize(column))
                              .arg(needed);
            }
        }
        // The places on the left show their names whole.
        if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
            for (int row = 0; row < places->model()->rowCount(); ++row) {
                const QModelIndex place = places->model()->index(row, 0);
                const int needed = places->sizeHintForIndex(place).width();
                if (places->viewport()->width() < needed) {
                    faults << QStringLiteral("place \"%1\": %2 of %3 pixels")
                                  .arg(place.data().toString())
                                  .arg(places->viewport()->width())
                                  .arg(needed);
                }
            }
        }
        // header->length() is the total width of the sections; more than the viewport would mean
        // the columns are cut or scrolled.
        if (header->length() > view->viewport()->width()) {
            faults << QStringLiteral("the columns reach beyond the list");
        }
        dialog->reject();
    });
    poll->start();
    const std::optional<QString> chosen =
        w->op().chooseOpenFile(QStringLiteral("打开"), PictureFileFilters(), folder);
    // The dialog was rejected, so no file is chosen.
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zimu::app::test
