/*
 * Wraps an Operator so that calls made on any thread reach it on the thread that owns guiObject.
 * Each dialog-like call goes through onGuiThread, which runs the call at once or queues it there
 * and blocks until it returns, so results can be written into the caller's locals. Progress is the
 * one call queued without blocking, and processEvents is dropped off that thread.
 */
#include "app/gui_thread_operator.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace zimu::app {

GuiThreadOperator::GuiThreadOperator(Operator& inner, QObject& guiObject,
                                     std::function<void(int, int)> showProgress)
    : inner_(inner), guiObject_(guiObject), progress_(std::move(showProgress)) {}

bool GuiThreadOperator::onGuiThreadNow() const {
    return QThread::currentThread() == guiObject_.thread();
}

void GuiThreadOperator::onGuiThread(const std::function<void()>& work) {
    // A blocking queued call made from the GUI thread itself would wait on its own event loop
    // forever, so the direct call comes first.
    if (onGuiThreadNow()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(&guiObject_, work, Qt::BlockingQueuedConnection);
}

void GuiThreadOperator::setMessageNote(std::function<QString()> note) {
    note_ = std::move(note);
}

void GuiThreadOperator::message(const QString& text, const QString& title, Icon icon) {
    QString shown = text;
    // The note is asked for on the calling thread, before the hop. Only boxes with no icon or the
    // error icon get it, after a blank line.
    if (note_ && (icon == Icon::None || icon == Icon::Error)) {
        if (const QString note = note_(); !note.isEmpty()) {
            shown += QStringLiteral("\r\n\r\n") + note;
        }
    }
    // Capturing by reference holds because onGuiThread does not return before the call has run.
    onGuiThread([&] { inner_.message(shown, title, icon); });
}

bool GuiThreadOperator::askYesNo(const QString& text, const QString& title, Icon icon,
                                 DefaultButton defaultButton, bool systemModal) {
    bool yes = false;
    onGuiThread([&] { yes = inner_.askYesNo(text, title, icon, defaultButton, systemModal); });
    return yes;
}

void GuiThreadOperator::showNotice(const QString& text, int pauseMs) {
    onGuiThread([&] { inner_.showNotice(text, pauseMs); });
}

void GuiThreadOperator::showBusyNotice(const QString& text) {
    onGuiThread([&] { inner_.showBusyNotice(text); });
}

void GuiThreadOperator::hideNotice() {
    onGuiThread([&] { inner_.hideNotice(); });
}

void GuiThreadOperator::showReport(const QString& text) {
    onGuiThread([&] { inner_.showReport(text); });
}

std::optional<QString> GuiThreadOperator::chooseOpenFile(const QString& title,
                                                         const QStringList& filters,
                                                         const QString& startFolder) {
    std::optional<QString> file;
    onGuiThread([&] { file = inner_.chooseOpenFile(title, filters, startFolder); });
    return file;
}

void GuiThreadOperator::processEvents() {
    if (onGuiThreadNow()) {
        inner_.processEvents();
    }
}

void GuiThreadOperator::showProgress(int done, int total) {
    // Everything is captured by value: the queued call may run after this function has returned,
    // so nothing on its stack may be referenced.
    auto show = [inner = &inner_, progress = progress_, done, total] {
        inner->showProgress(done, total);
        if (progress) {
            progress(done, total);
        }
    };
    if (onGuiThreadNow()) {
        show();
        return;
    }
    QMetaObject::invokeMethod(&guiObject_, show, Qt::QueuedConnection);
}

}  // namespace zimu::app
