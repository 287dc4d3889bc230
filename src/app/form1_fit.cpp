// The window keeps its controls where they belong but grows to hold every panel
// that is shown (the panels are wider than its designed width), and shrinks back
// to its designed size when they go. (The port label keeps to its strip in the
// top row panel.)
#include <QEvent>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

#include "app/form1.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/picture_text_panel.h"
#include "app/twips.h"

namespace zimu::app {

namespace {

constexpr int kMarginPx = 4;

bool isShownControl(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->isWindow() && !w->isHidden();
}

// A panel without a frame of its own (a plain container): its controls count, not
// the strip it spans.
bool isPlainContainer(const QWidget* w) {
    return w->metaObject()->superClass() == &QWidget::staticMetaObject;
}

// The corner that holds every shown control directly inside parent (offset from
// the inner area by origin) that reaches into area; a control wholly beyond it is
// parked there out of sight on purpose.
QPoint farCorner(const QWidget* parent, const QRect& area, QPoint origin = QPoint(0, 0)) {
    QPoint corner(0, 0);
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w == nullptr || !isShownControl(w)) {
            continue;
        }
        const QRect placed = w->geometry().translated(origin);
        if (isPlainContainer(w)) {
            const QPoint inner = farCorner(w, area, placed.topLeft());
            corner.setX(std::max(corner.x(), inner.x()));
            corner.setY(std::max(corner.y(), inner.y()));
        } else if (placed.intersects(area)) {
            corner.setX(std::max(corner.x(), placed.right() + 1));
            corner.setY(std::max(corner.y(), placed.bottom() + 1));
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
    // The other-functions toggle stays below the picture editor when that grows.
    otherFunctions_->keepToggleBelow(
        pictureText_->isHidden() ? 0 : pictureText_->geometry().bottom() + 4);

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
