// The window keeps its controls where they belong but grows to hold every panel
// that is shown (the panels are wider than its designed width), and shrinks back
// to its designed size when they go. (The port label keeps to its strip in the
// top row panel.)
#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "app/form1.h"
#include "app/panels/address_book_panel.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/other_functions_panel.h"
#include "app/panels/picture_download_panel.h"
#include "app/panels/qr_logo_panel.h"
#include "app/twips.h"
#include "app/widget_factory.h"

namespace zimu::app {

namespace {

constexpr int kMarginPx = 4;

bool IsShownControl(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->isWindow() && !w->isHidden();
}

// The corner that holds every shown control directly inside parent (offset from
// the inner area by origin) that reaches into area; a control wholly beyond it is
// parked there out of sight on purpose.
QPoint FarCorner(const QWidget* parent, const QRect& area, QPoint origin = QPoint(0, 0)) {
    QPoint corner(0, 0);
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w == nullptr || !IsShownControl(w)) {
            continue;
        }
        const QRect placed = w->geometry().translated(origin);
        if (IsFramelessPanel(w)) {
            const QPoint inner = FarCorner(w, area, placed.topLeft());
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
    // The other-functions toggle stays below every panel shown, out of sight.
    int lowest = 0;
    for (const QWidget* panel :
         std::initializer_list<const QWidget*>{picturePanel_, qrLogo_, addressBook_}) {
        if (panel != nullptr && !panel->isHidden()) {
            lowest = std::max(lowest, panel->geometry().bottom());
        }
    }
    if (otherFunctions_ != nullptr) {
        otherFunctions_->keepToggleBelow(lowest);
    }

    // The designed area, and what the operator opened below the editing panels
    // even where that lies below the designed height; then whatever the grown
    // area reaches is held whole as well.
    const QSize designed = designedInnerSize();
    QRect wanted(QPoint(0, 0), designed);
    for (const QWidget* panel :
         std::initializer_list<const QWidget*>{addressBook_, otherFunctions_}) {
        if (panel != nullptr && !panel->isHidden()) {
            wanted |= QRect(QPoint(0, 0), panel->geometry().bottomRight());
        }
    }
    QPoint corner;
    for (;;) {
        corner = FarCorner(inner_, wanted);
        const QRect grown =
            wanted.united(QRect(0, 0, corner.x() + kMarginPx, corner.y() + kMarginPx));
        if (grown == wanted) {
            break;
        }
        wanted = grown;
    }
    const QSize inner(std::max(designed.width(), corner.x() + kMarginPx),
                      std::max(designed.height(), corner.y() + kMarginPx));
    if (inner != inner_->size()) {
        inner_->setFixedSize(inner);
    }
    fitWindowToScreen();
}

QSize Form1::roomOnScreen() const {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    // The title bar and borders: as the window system reports them once the window
    // is framed, else as the layout reckons them.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.height() <= 0) {
        frame = QSize(twips_.px(kNonClientWidthTwips), twips_.px(kNonClientHeightTwips));
    }
    return shownOn->availableGeometry().size() - frame;
}

// The window is as large as its inner area and menu bar, unless the screen is
// smaller: then the inner area scrolls in a window that fits on the screen.
void Form1::fitWindowToScreen() {
    const QSize whole(inner_->width(), inner_->height() + menuBar()->sizeHint().height());
    const QSize room = roomOnScreen();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool down = whole.height() > room.height();
    bool across = whole.width() > room.width();
    // A scroll bar of one kind takes room from the other direction.
    for (int pass = 0; pass < 2; ++pass) {
        across = across || (down && whole.width() + bar > room.width());
        down = down || (across && whole.height() + bar > room.height());
    }
    scrollInnerArea(down || across);
    const QSize window =
        QSize(whole.width() + (down ? bar : 0), whole.height() + (across ? bar : 0))
            .boundedTo(room);
    if (size() != window || minimumSize() != window || maximumSize() != window) {
        setFixedSize(window);
        keepOnScreen();
    }
}

void Form1::scrollInnerArea(bool scrolling) {
    const bool scrollingNow = scroller_ != nullptr && centralWidget() == scroller_;
    if (scrolling == scrollingNow) {
        return;
    }
    if (scrolling) {
        if (scroller_ == nullptr) {
            scroller_ = Named<QScrollArea>(QStringLiteral("innerScroll"), this);
            scroller_->setFrameShape(QFrame::NoFrame);
            scroller_->setWidgetResizable(false);
        }
        takeCentralWidget();
        scroller_->setWidget(inner_);
        setCentralWidget(scroller_);
        scroller_->show();
    } else {
        scroller_->takeWidget();
        takeCentralWidget();
        scroller_->hide();
        setCentralWidget(inner_);
        // The scroll area paints its widget's background; the window's own does.
        inner_->setAutoFillBackground(false);
    }
    inner_->show();
}

void Form1::keepOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr || !isVisible()) {
        return;
    }
    const QRect available = shownOn->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    if (frame.topLeft() != frameGeometry().topLeft()) {
        move(frame.topLeft());
    }
}

// The address book and the other-functions panel open 600 twips below the editing
// panel that is shown, as below the caption editor in the layout, so that opening
// them covers no editor.
void Form1::placeLowerPanels() {
    const QRect caption = at_.rectTwips(captionEditor_);
    int bottom = 0;
    for (const QWidget* editor :
         std::initializer_list<const QWidget*>{captionEditor_, picturePanel_, qrLogo_}) {
        if (editor != nullptr && !editor->isHidden()) {
            const QRect r = at_.rectTwips(editor);
            bottom = std::max(bottom, r.y() + r.height());
        }
    }
    if (bottom == 0) {
        bottom = caption.y() + caption.height();
    }
    if (addressBook_ != nullptr) {
        at_.moveTo(addressBook_, caption.x(), bottom + 600);
        otherFunctions_->setBookTop(at_.rectTwips(addressBook_).y());
    }
}

}  // namespace zimu::app
