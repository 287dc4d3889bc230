/*
 * Shows a caption device's screen in a dialog and keeps it moving. A timer redraws at the device
 * drawing's refresh interval, and every fourth tick asks the source for a fresh PreviewSource.
 * Each redraw uses the live screen file if there is one, else renders the panel state at the
 * milliseconds since the last reload, else draws a test picture. reload restarts that clock, so a
 * panel caption scrolls from its start; the periodic re-read does not restart it. LiveScreenFile
 * finds the PNG that live mode reads.
 */
#include "app/screen_preview_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "preview/device_drawing.h"
#include "preview/screen_renderer.h"

namespace zimu::app {

namespace {

// The panel's values are read again once a second; the picture is drawn 4 times.
constexpr int kReloadEveryTicks = 4;

}  // namespace

ScreenPreviewWindow::ScreenPreviewWindow(QWidget* mainWindow, std::function<PreviewSource()> source)
    : QDialog(mainWindow), source_(std::move(source)) {
    setObjectName(QStringLiteral("screenPreviewWindow"));
    setWindowTitle(QStringLiteral("预览"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("previewScreen"));
    picture_->setFixedSize(preview::kDeviceDrawing.screenWidth,
                           preview::kDeviceDrawing.screenHeight);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("previewNote"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addWidget(note_);
    timer_ = new QTimer(this);
    timer_->setInterval(preview::kDeviceDrawing.movingRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // ticks_ starts at 0, so the first re-read comes on the fourth tick.
        if (++ticks_ % kReloadEveryTicks == 0) {
            current_ = source_();
        }
        redraw();
    });
    // Started before reload, because restart needs a timer that has already been started.
    clock_.start();
    reload();
    timer_->start();
}

void ScreenPreviewWindow::reload() {
    current_ = source_();
    clock_.restart();
    redraw();
}

void ScreenPreviewWindow::redraw() {
    if (!current_.liveScreenFile.isEmpty()) {
        const QImage live(current_.liveScreenFile);
        // A file that cannot be read leaves the previous picture in place instead of a blank one.
        if (!live.isNull()) {
            screen_ = live;
        }
    } else if (current_.panelScreen) {
        screen_ = preview::RenderScreen(*current_.panelScreen, clock_.elapsed());
    } else {
        screen_ = preview::TestPicture();
    }
    picture_->setPixmap(QPixmap::fromImage(screen_));
    note_->setText(current_.note);
}

QString LiveScreenFile(const QString& programFolder, const QString& devicePath, int address) {
    const QFileInfo port(devicePath);
    const QDir folder(programFolder);
    // Empty unless the device path is a symbolic link whose folder has the same canonical path as
    // the program folder.
    if (devicePath.isEmpty() || !port.isSymLink() ||
        QFileInfo(port.absolutePath()).canonicalFilePath() !=
            QFileInfo(folder.absolutePath()).canonicalFilePath()) {
        return {};
    }
    const QDir screens(folder.filePath(QStringLiteral("zimu-sim-screen")));
    const QString own = screens.filePath(QStringLiteral("dev%1.png").arg(address));
    if (QFileInfo::exists(own)) {
        return own;
    }
    const QStringList files =
        screens.entryList({QStringLiteral("dev*.png")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : screens.filePath(files.first());
}

}  // namespace zimu::app
