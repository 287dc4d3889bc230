// Shared routines of the main window: notice box, help and report viewers,
// countdown, the resize handler and the help on the current send mode.
#include <QApplication>
#include <QLineEdit>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

#include "app/form1.h"
#include "app/notice_box.h"
#include "app/panel_colours.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/target_panel.h"
#include "app/panels/top_row_panel.h"
#include "app/window_titles.h"
#include "link/serial_link.h"
#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu::app {

void Form1::showBusyNotice(const QString& text) {
    notice_->show(text);
}

// Blocks for pauseMs while keeping the window alive, so the notice stays up for the whole pause
// and is hidden before returning.
void Form1::showNotice(const QString& text, int pauseMs) {
    showBusyNotice(text);
    QApplication::beep();
    pauseKeepingWindowAlive(pauseMs);
    hideNotice();
}

void Form1::hideNotice() {
    notice_->hide();
}

bool Form1::stepNoticeAsideForBox() {
    return notice_->stepAsideForBox();
}

void Form1::returnNoticeAfterBox() {
    notice_->returnAfterBox();
}

void Form1::showProgress(int done, int total) {
    notice_->showProgress(done, total);
}

Form2* Form1::form2() {
    // Form2 is built on first use and reused until form2Unloaded drops it.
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

// Re-enables the main window, which showReportWindow left disabled. The pointer is cleared before
// deleteLater, so the next form2() call builds a fresh viewer and does not hand back one waiting
// for deletion.
void Form1::form2Unloaded() {
    setEnabled(true);
    if (form2_) {
        Form2* closing = form2_;
        form2_.clear();
        closing->viewerText_->setVisible(true);
        closing->deleteLater();
    }
}

void Form1::showHelpWindow(const QString& fileName, const QString& topic) {
    Form2* viewer = form2();
    viewer->arrangeFor(Form2::Use::Viewer);
    viewer->setWindowTitle(QStringLiteral("使用帮助---") + topic);
    viewer->showMinimized();
    QCoreApplication::processEvents();
    viewer->showNormal();
    QCoreApplication::processEvents();
    // Sizes are in twips: an 8300×8600 text area inside an 8600×9300 window.
    viewer->viewerText_->setGeometry(twips_.rect(0, 0, 8300, 8600));
    viewer->setSizeTwips(8600, 9300);
    viewer->viewerText_->setVisible(true);
    showDialogOverWindow(viewer);
    // The help text is loaded last, after the viewer is placed and shown.
    viewer->viewerText_->setPlainText(ReadTextFile(folder_.helpFile(fileName)));
}

void Form1::showReadBackReport(const QString& title, const QString& text, QSize windowTwips,
                               QSize textTwips) {
    Form2* viewer = form2();
    viewer->arrangeFor(Form2::Use::Viewer);
    viewer->setWindowTitle(title);
    viewer->viewerText_->setGeometry(twips_.rect(0, 0, textTwips.width(), textTwips.height()));
    viewer->setSizeTwips(windowTwips.width(), windowTwips.height());
    viewer->viewerText_->setPlainText(text);
    viewer->viewerText_->setVisible(true);
    showDialogOverWindow(viewer);
}

void Form1::hideReadBackReport() {
    if (form2Visible()) {
        form2_->close();
    }
}

void Form1::showDialogOverWindow(Form2* dialog) {
    // Only a hidden dialog is re-centred, so a viewer the user has moved keeps its place. For
    // example, a frame centre of (800,500) and a 400×300 dialog give (600,350).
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

void Form1::showReportWindow(const QString& text) {
    Form2* viewer = form2();
    viewer->arrangeFor(Form2::Use::Viewer);
    viewer->setWindowTitle(ShownTitle(QString()));
    const QRect frame = frameGeometry();
    // The top-left corner goes one third across and half way down the main window's frame.
    viewer->move(frame.left() + frame.width() / 3, frame.top() + frame.height() / 2);
    viewer->viewerText_->setGeometry(twips_.rect(0, 0, 5000, 4500));
    viewer->setSizeTwips(5300, 5200);
    viewer->viewerText_->setPlainText(text);
    viewer->show();
    viewer->keepOnScreen();
    viewer->viewerText_->setVisible(true);
    // Three beeps 50 ms apart, with events processed between them.
    for (int i = 0; i < 3; ++i) {
        QApplication::beep();
        QCoreApplication::processEvents();
        zimu::PauseMs(50);
    }
    // The main window stays disabled until form2Unloaded enables it again.
    setEnabled(false);
}

void Form1::startCountdown(int seconds, QLineEdit* box) {
    // Zero or negative seconds, or no box, start nothing.
    if (seconds <= 0 || box == nullptr) {
        return;
    }
    SetBoxBackground(box, CountdownColour());
    countdownBox_ = box;
    countdownTotal_ = seconds;
    countdownElapsed_ = 0;
    countdownTimer_->start();
}

bool Form1::countdownRunning() const {
    return countdownTimer_->isActive();
}

void Form1::countdownTick() {
    if (countdownBox_ == nullptr) {
        countdownTimer_->stop();
        return;
    }
    ++countdownElapsed_;
    // With seconds 3, the ticks show 2, 1, then 0. On the third tick elapsed reaches 3, so the
    // text is set back to "3" at once and the colour is cleared.
    if (countdownElapsed_ < countdownTotal_ + 1) {
        countdownBox_->setText(QString::number(countdownTotal_ - countdownElapsed_));
        QCoreApplication::processEvents();
    }
    if (countdownElapsed_ >= countdownTotal_) {
        countdownTimer_->stop();
        countdownBox_->setText(QString::number(countdownTotal_));
        SetBoxBackground(countdownBox_, QColor());
        // After finishing, the box becomes the caption editor's auto-close box, not the box that
        // was just counted down.
        countdownBox_ = captionEditor_->autoCloseBox();
    }
}

void Form1::handleResize() {
    if (picturePanel_ != nullptr) {
        picturePanel_->setTitle(QString());
    }
    // The stored target choice is restored on every resize, and on the first show through
    // showEvent.
    targetPanel_->restoreStoredChoice();
    captionEditor_->setTitle(modeCaption());
    captionEditor_->showEditor();
    QCoreApplication::processEvents();
}

void Form1::showHelpOnSendMode() {
    const QString jztw = files::kPictureTextHelpFile;
    // While editPanelFlag_ is 2, the picture help is shown whatever the send mode.
    if (editPanelFlag_ == 2) {
        showHelpWindow(jztw, QStringLiteral("编辑静止图文及台标"));
        return;
    }
    const int mode = sendMode();
    // Modes up to 1 give scroll help, 2 to 3 give static help, and any higher mode gives the
    // picture-text help.
    const QString file = mode <= 1   ? QString(files::kScrollCaptionHelpFile)
                         : mode <= 3 ? QString(files::kStaticCaptionHelpFile)
                                     : jztw;
    showHelpWindow(file, topRow_->sendModeName());
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing counts as a size change: it restores the target choice.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        handleResize();
    }
    // Now framed by the window system: sized and placed for its screen again.
    fitWindowToScreen();
    keepOnScreen();
    // The zero-delay shot runs after pending events, so fitting and placement are done once more
    // after the window system has applied its frame.
    QTimer::singleShot(0, this, [this] {
        fitWindowToScreen();
        keepOnScreen();
    });
}

}  // namespace zimu::app
