// The window keeps its controls where they belong but grows to hold every panel
// that is shown (the panels are wider than its designed width), and shrinks back
// to its designed size when they go.
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

#include "app/clickable_label.h"
#include "app/form1.h"
#include "app/twips.h"

namespace zimu::app {

namespace {

constexpr int kMarginPx = 4;

bool isShownControl(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->isWindow() && !w->isHidden();
}

// The corner that holds every shown control directly inside parent that reaches
// into area; a control wholly beyond it is parked there out of sight on purpose.
QPoint farCorner(const QWidget* parent, const QRect& area) {
    QPoint corner(0, 0);
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w != nullptr && isShownControl(w) && w->geometry().intersects(area)) {
            corner.setX(std::max(corner.x(), w->geometry().right() + 1));
            corner.setY(std::max(corner.y(), w->geometry().bottom() + 1));
        }
    }
    return corner;
}

}  // namespace

void Form1::scheduleFit() {
    if (fitPending_) {
        return;
    }
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitToShownControls();
    });
}

void Form1::fitToShownControls() {
    // The port label sits on the line above the caption and picture frames.
    const int framesTop = twips_.px(1020);
    if (Label25->geometry().bottom() >= framesTop) {
        Label25->move(Label25->x(), framesTop - Label25->height() - 1);
    }
    // The other-functions toggle stays below the picture panel when that grows.
    const int toggleTop = std::max(twips_.px(fromPx96(470)),
                                   Frame12->isHidden() ? 0 : Frame12->geometry().bottom() + 4);
    if (Label8->y() != toggleTop && Label8->y() >= twips_.px(fromPx96(470)) - 1) {
        Label8->move(Label8->x(), toggleTop);
    }

    const QSize designed = designedInnerSize();
    const QPoint corner = farCorner(inner_, QRect(QPoint(0, 0), designed));
    const QSize inner(std::max(designed.width(), corner.x() + kMarginPx),
                      std::max(designed.height(), corner.y() + kMarginPx));
    if (inner != inner_->size()) {
        inner_->setFixedSize(inner);
        setFixedSize(inner.width(), inner.height() + menuBar()->sizeHint().height());
    }
}

}  // namespace zimu::app
