#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

#include "preview/screen_state.h"

class QLabel;
class QTimer;

namespace zimu::app {

// Where the preview's picture comes from at each refresh: the virtual device's screen
// file (live), or the state the current panel's send would leave on a device that
// shows nothing else.
struct PreviewSource {
    QString liveScreenFile;  // a PNG zimu-sim --screen keeps up to date; empty: none
    std::optional<preview::ScreenState> panelScreen;
    QString note;  // what the picture is, under it
};

// "预览": the screen a caption machine shows, refreshed four times a second (a
// scrolling caption moves in it), beside the main window.
class ScreenPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    ScreenPreviewWindow(QWidget* mainWindow, std::function<PreviewSource()> source);

    // Asks the source again (the panel's values, or whether the device is live) and
    // redraws; the timer redraws in between.
    void reload();
    // The picture shown now, full size.
    const QImage& shownScreen() const { return screen_; }

  private:
    void redraw();

    std::function<PreviewSource()> source_;
    PreviewSource current_;
    QElapsedTimer clock_;  // the panel's scrolling caption starts when it is loaded
    QImage screen_;
    QLabel* picture_;
    QLabel* note_;
    QTimer* timer_;
    int ticks_ = 0;
};

// The screen folder of the built-in virtual device (`make run`): "zimu-sim-screen" in
// the program folder, when the port in use is the demo's link in that folder and the
// folder holds the device's screen. The file of the device at address (or the first).
QString LiveScreenFile(const QString& programFolder, const QString& devicePath, int address);

}  // namespace zimu::app
