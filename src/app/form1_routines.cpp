// Shared routines of the main window: notice box, help and report viewers,
// countdown, resize handler, target option and the other-functions toggle.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

#include "app/clickable_label.h"
#include "app/form1.h"
#include "app/panel_colours.h"
#include "fields/address_fields.h"
#include "link/serial_link.h"
#include "settings/settings_files.h"
#include "settings/stored_choices.h"

namespace zimu::app {

namespace {

const QString kCollapse = QStringLiteral("收起其他功能");
const QString kOpen = QStringLiteral("打开其他功能");
constexpr int kNoticeWidthTwips = 145 * 15;
constexpr int kNoticeHeightTwips = 49 * 15;

}  // namespace

// The notice box's place in the layout is beyond the window's right edge, where
// nobody would see it; it is shown in the middle of the window instead.
void Form1::ShowBusyNotice(const QString& text) {
    Text11->setText(QStringLiteral("\r\n") + text);
    const int width = twips_.px(kNoticeWidthTwips);
    const int height = twips_.px(kNoticeHeightTwips);
    Text11->setGeometry((inner_->width() - width) / 2, (inner_->height() - height) / 2, width,
                        height);
    Text11->raise();
    Text11->show();
    QCoreApplication::processEvents();
}

void Form1::ShowNotice(const QString& text, int pauseMs) {
    ShowBusyNotice(text);
    QApplication::beep();
    pauseKeepingWindowAlive(pauseMs);
    HideNotice();
}

void Form1::HideNotice() {
    Text11->hide();
    progressBar_->hide();
}

void Form1::ShowProgress(int done, int total) {
    if (total <= 0 || done >= total) {
        progressBar_->hide();
        return;
    }
    progressBar_->setRange(0, total);
    progressBar_->setValue(done);
    // Under the notice when it shows, else across the middle of the window.
    const int width = twips_.px(kNoticeWidthTwips);
    const int top = Text11->isVisible() ? Text11->geometry().bottom() + 4 : inner_->height() / 2;
    progressBar_->setGeometry((inner_->width() - width) / 2, top, width, twips_.px(300));
    progressBar_->raise();
    progressBar_->show();
}

Form2* Form1::form2() {
    if (!form2_) {
        // A window of its own (no parent widget): the report viewer disables the
        // main window, and Form2 must stay usable then.
        form2_ = new Form2(twips_, nullptr);
        form2_->setFont(font());
        form2_->setWindowIcon(windowIcon());
        connect(form2_, &Form2::unloaded, this, &Form1::form2Unloaded);
    }
    return form2_;
}

bool Form1::form2Visible() const {
    return form2_ && form2_->isVisible();
}

void Form1::form2Unloaded() {
    setEnabled(true);
    if (form2_) {
        Form2* closing = form2_;
        form2_.clear();
        closing->RichTextBox1->setVisible(true);
        closing->deleteLater();
    }
}

void Form1::ShowHelpWindow(const QString& fileName, const QString& topic) {
    Form2* viewer = form2();
    viewer->arrangeFor(Form2::Use::Viewer);
    viewer->setWindowTitle(QStringLiteral("使用帮助---") + topic);
    viewer->showMinimized();
    QCoreApplication::processEvents();
    viewer->showNormal();
    QCoreApplication::processEvents();
    viewer->RichTextBox1->setGeometry(twips_.rect(0, 0, 8300, 8600));
    viewer->setSizeTwips(8600, 9300);
    viewer->RichTextBox1->setVisible(true);
    showDialogOverWindow(viewer);
    viewer->RichTextBox1->setPlainText(ReadTextFile(folder_.helpFile(fileName)));
}

void Form1::showDialogOverWindow(Form2* dialog) {
    if (!dialog->isVisible()) {
        // Over the middle of the main window, wholly on the screen, in front.
        const QRect frame = frameGeometry();
        dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    dialog->show();
    dialog->keepOnScreen();
    dialog->raise();
    dialog->activateWindow();
}

void Form1::ShowReportWindow(const QString& text) {
    Form2* viewer = form2();
    viewer->arrangeFor(Form2::Use::Viewer);
    viewer->setWindowTitle(QString());
    const QRect frame = frameGeometry();
    viewer->move(frame.left() + frame.width() / 3, frame.top() + frame.height() / 2);
    viewer->RichTextBox1->setGeometry(twips_.rect(0, 0, 5000, 4500));
    viewer->setSizeTwips(5300, 5200);
    viewer->RichTextBox1->setPlainText(text);
    viewer->show();
    viewer->keepOnScreen();
    viewer->RichTextBox1->setVisible(true);
    for (int i = 0; i < 3; ++i) {
        QApplication::beep();
        QCoreApplication::processEvents();
        zimu::pauseMs(50);
    }
    setEnabled(false);
}

void Form1::startCountdown(int seconds, QLineEdit* box) {
    if (seconds <= 0 || box == nullptr) {
        return;
    }
    setBoxBackground(box, countdownColour());
    countdownBox_ = box;
    countdownTotal_ = seconds;
    countdownElapsed_ = 0;
    Timer4->start();
}

bool Form1::countdownRunning() const {
    return Timer4->isActive();
}

void Form1::Timer4_Timer() {
    if (countdownBox_ == nullptr) {
        Timer4->stop();
        return;
    }
    ++countdownElapsed_;
    if (countdownElapsed_ < countdownTotal_ + 1) {
        countdownBox_->setText(QString::number(countdownTotal_ - countdownElapsed_));
        QCoreApplication::processEvents();
    }
    if (countdownElapsed_ >= countdownTotal_) {
        Timer4->stop();
        countdownBox_->setText(QString::number(countdownTotal_));
        setBoxBackground(countdownBox_, QColor());
        countdownBox_ = Text18;
    }
}

void Form1::Form_Resize() {
    Frame12->setTitle(QString());
    for (QRadioButton* option : Option2) {
        option->setEnabled(false);
    }
    // Missing or unusable (not 0, 1 or 2): broadcast.
    selectTargetOption(StoredChoices(folder_).targetChoice().value_or(0));
    for (QRadioButton* option : Option2) {
        option->setEnabled(true);
    }
    Frame4->setTitle(modeCaption());
    RichTextBox1[0]->setVisible(true);
    QCoreApplication::processEvents();
}

void Form1::selectTargetOption(int index) {
    if (index < 0 || index > 2) {
        return;
    }
    const auto choice = targetChoiceFromIndex(index);
    if (!choice) {
        return;
    }
    Option2[index]->setChecked(true);
    StoredChoices(folder_).storeTargetChoice(index);
    targetChoice_ = *choice;
    Check1->setChecked(verifyFollowsChoice(*choice));
    Check1->setVisible(Check1->isChecked());
}

void Form1::Text1_Change() {
    const FieldCheck check = checkAddressBox(Text1->text());
    if (!check.accepted) {
        check.show(*op_);
        Text1->setText(check.correctedText);
    }
}

void Form1::Label8_Click() {
    if (Label8->text() != kCollapse) {
        Label8->setText(kCollapse);
        Label8->adjustSize();
        const int top = rectTwips(Frame13).y() + 300;
        for (int i = 0; i < 4; ++i) {
            const QRect r = rectTwips(Frame3[i]);
            place(Frame3[i], 60 + i * (2860 + 60), 100, 2860, r.height());
        }
        place(Frame1, 0, top, 12000, 2550);
        setPanelBackground(Frame1, inactiveTitleBarColour());
        place(Line5, 0, top - 420, 12000, 30);
        place(Line6, 0, top + 2550 + 30, 12000, 30);
        moveTo(Label2[20], 10700, top - 330);
        moveTo(Label19, 240, top - 330);
        place(Shape3, 180, top - 360, 4200, 330);
        place(Shape4, 10640, top - 360, 1100, 330);
        Line5->show();
        Line6->show();
        Frame1->show();
        Frame13->hide();
        Frame9->hide();
        Combo2->hide();
    } else {
        Label8->setText(kOpen);
        Label8->adjustSize();
        Frame13->show();
        Frame9->show();
        Frame1->hide();
        Line5->hide();
        Line6->hide();
    }
    if (otherFunctionsShown_) {
        otherFunctionsShown_ = false;
        for (QWidget* w :
             std::initializer_list<QWidget*>{Frame1, Shape4, Shape3, Label19, Label2[20]}) {
            w->hide();
        }
    } else {
        otherFunctionsShown_ = true;
        for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Shape3, Label19, Label2[20]}) {
            w->show();
            w->raise();
        }
    }
}

void Form1::Command4_Click() {
    const QString jztw = QStringLiteral("edit_jztw_readme.txt");
    if (editPanelFlag_ == 2) {
        ShowHelpWindow(jztw, QStringLiteral("编辑静止图文及台标"));
        return;
    }
    const int mode = sendMode();
    const QString file = mode <= 1   ? QStringLiteral("gd_nzzk_readme.txt")
                         : mode <= 3 ? QStringLiteral("jz_nzzk_readme.txt")
                                     : jztw;
    ShowHelpWindow(file, Combo8->currentText());
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing counts as a size change: it restores the target choice.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        Form_Resize();
    }
}

}  // namespace zimu::app
