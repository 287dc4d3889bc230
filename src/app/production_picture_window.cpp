/*
 * Shows a graphic read from the device in a tool dialog with a single label. Each call retitles
 * the dialog with the style number and scales the image down, keeping its aspect ratio, to fit
 * both a 960 x 600 field and nine tenths of the screen's available area. When the dialog is not
 * visible, it is moved beside the main window's right edge and clamped onto the screen; while it
 * stays open, it keeps its position.
 */
#include "app/production_picture_window.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "app/widget_factory.h"

namespace zimu::app {

namespace {

// The field the device's graphic is centred in.
constexpr QSize kFieldSize(960, 600);

}  // namespace

// The tool window has a title and a close button; with zero margins the label fills the whole
// dialog.
ProductionPictureWindow::ProductionPictureWindow(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("productionPictureWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = Named<QLabel>(QStringLiteral("Picture1"), this);
    picture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_);
}

void ProductionPictureWindow::showDrawing(const QImage& drawing, int style) {
    // Style 2, for example, gives the title "读出生产图形 S2".
    setWindowTitle(QStringLiteral("读出生产图形 S") + QString::number(style));
    QSize room = kFieldSize;
    if (const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr) {
        // Room for the title bar and the borders as well.
        room = room.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    // An image that already fits both dimensions is shown unscaled. A 1920 x 600 image becomes 960
    // x 300.
    const QImage shown = drawing.size().boundedTo(room) == drawing.size()
                             ? drawing
                             : drawing.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(QPixmap::fromImage(shown));
    // A fixed size on the label plus adjustSize makes the dialog fit the image exactly.
    picture_->setFixedSize(shown.size());
    adjustSize();
    // The window goes 8 pixels right of the main window. If that runs off the screen, x is
    // clamped: with the main window's right edge at 1800, width 400 and the screen ending at 1919,
    // x becomes 1519 and overlaps the main window.
    if (!isVisible()) {
        // Beside the main window's right edge where the screen has room, else over it.
        const QRect available = screen() != nullptr ? screen()->availableGeometry() : QRect();
        const QRect main = parentWidget()->frameGeometry();
        QPoint at(main.right() + 8, main.top());
        if (available.isValid()) {
            at.setX(std::min(at.x(), available.right() - width()));
            at.setX(std::max(at.x(), available.left()));
            at.setY(std::min(at.y(), available.bottom() - height()));
            at.setY(std::max(at.y(), available.top()));
        }
        move(at);
    }
    show();
    raise();
}

}  // namespace zimu::app
