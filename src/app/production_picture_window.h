#pragma once

#include <QDialog>

class QImage;
class QLabel;

namespace zimu::app {

// "读出生产图形"'s picture box `Picture1`: the graphic read from the device, drawn
// over the background, in a small window of its own beside the main window, so that
// it covers none of its controls. It stays up until the operator closes it.
class ProductionPictureWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProductionPictureWindow(QWidget* mainWindow);

    // Shows the drawing of style, scaled down to at most 960 x 600 and to the screen.
    void showDrawing(const QImage& drawing, int style);

  private:
    QLabel* picture_;  // Picture1
};

}  // namespace zimu::app
