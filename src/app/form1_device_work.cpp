// Device operations run off the window's thread, so the window keeps painting,
// shows the operation's boxes, notices and progress, and takes no other input.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include <thread>

#include "app/form1.h"

namespace zimu::app {

namespace {

bool IsInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Form1::blockInput(bool block) {
    if (block) {
        if (inputBlocks_++ == 0) {
            qApp->installEventFilter(this);
            QApplication::setOverrideCursor(Qt::BusyCursor);
        }
        return;
    }
    if (inputBlocks_ > 0 && --inputBlocks_ == 0) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched != this && watched != inner_) {
                scheduleFit();
            }
            break;
        default:
            break;
    }
    if (inputBlocks_ > 0 && IsInput(event)) {
        // Boxes and dialogs the operation opens take input; the window and its
        // own dialogs do not, so no second operation can start.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const QWidget* top = widget != nullptr ? widget->window() : nullptr;
        if (top == this || (top != nullptr && top == form2_.data())) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::runOffThread(const std::function<void()>& work) {
    severalAnswers_->startOperation();
    busy_ = true;
    blockInput(true);
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    blockInput(false);
    busy_ = false;
    if (closeWhenIdle_) {
        // Closing waited for the operation; the port is closed by now.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void Form1::pauseKeepingWindowAlive(int ms) {
    blockInput(true);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    blockInput(false);
}

}  // namespace zimu::app
