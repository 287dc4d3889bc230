#include "app/beside_placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <compare>
#include <optional>

namespace zimu::app {

namespace {

// value within [low, high]; low where the window is larger than the area.
int Clamped(int value, int low, int high) {
    return high < low ? low : std::clamp(value, low, high);
}

qint64 Area(const QRect& r) {
    return r.isEmpty() ? 0 : static_cast<qint64>(r.width()) * r.height();
}

// What a place would hide: controls first, then how much of them, then of the window.
struct Cover {
    int controls = 0;
    qint64 controlArea = 0;
    qint64 windowArea = 0;

    auto operator<=>(const Cover&) const = default;
};

Cover CoverOf(const QRect& place, const QRect& mainFrame, const QList<QRect>& controls) {
    Cover cover;
    for (const QRect& control : controls) {
        const QRect hidden = place.intersected(control);
        if (!hidden.isEmpty()) {
            ++cover.controls;
            cover.controlArea += Area(hidden);
        }
    }
    cover.windowArea = Area(place.intersected(mainFrame));
    return cover;
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
           qobject_cast<const QTextEdit*>(w) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
           qobject_cast<const QAbstractItemView*>(w) != nullptr ||
           qobject_cast<const QAbstractSlider*>(w) != nullptr ||
           qobject_cast<const QProgressBar*>(w) != nullptr ||
           qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const QMenuBar*>(w) != nullptr;
}

// A control's own parts (a list's line edit, a box's scroll bars) count with it.
bool InsideControl(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != &window;
         p = p->parentWidget()) {
        if (IsControl(p)) {
            return true;
        }
    }
    return false;
}

void AddOnce(QList<int>& values, int value) {
    if (!values.contains(value)) {
        values << value;
    }
}

}  // namespace

QPoint PlaceBesideWindow(const QRect& mainFrame, const QSize& frame, const QRect& available,
                         const QList<QRect>& controls) {
    const QPoint right(mainFrame.right() + 1, mainFrame.top());
    if (!available.isValid()) {
        return right;
    }
    const int leftmost = available.left();
    const int rightmost = available.right() + 1 - frame.width();
    const int highest = available.top();
    const int lowest = available.bottom() + 1 - frame.height();
    // Beside the window the top may slide up to keep a low window's neighbour on the screen.
    const int top = Clamped(mainFrame.top(), highest, lowest);
    const int alignedRight = Clamped(mainFrame.right() + 1 - frame.width(), leftmost, rightmost);
    const QPoint beside[] = {
        {mainFrame.right() + 1, top},
        {mainFrame.left() - frame.width(), top},
        {alignedRight, mainFrame.bottom() + 1},
        {alignedRight, mainFrame.top() - frame.height()},
    };
    for (const QPoint& place : beside) {
        if (available.contains(QRect(place, frame))) {
            return place;
        }
    }

    // No room outside the window: the places whose edges meet a control's edge or the
    // window's or the area's, the window's upper right corner first.
    QList<int> lefts;
    QList<int> tops;
    for (const int x :
         {mainFrame.right() + 1 - frame.width(), mainFrame.left(), rightmost, leftmost}) {
        AddOnce(lefts, Clamped(x, leftmost, rightmost));
    }
    for (const int y :
         {mainFrame.top(), mainFrame.bottom() + 1 - frame.height(), highest, lowest}) {
        AddOnce(tops, Clamped(y, highest, lowest));
    }
    for (const QRect& control : controls) {
        AddOnce(lefts, Clamped(control.right() + 1, leftmost, rightmost));
        AddOnce(lefts, Clamped(control.left() - frame.width(), leftmost, rightmost));
        AddOnce(tops, Clamped(control.bottom() + 1, highest, lowest));
        AddOnce(tops, Clamped(control.top() - frame.height(), highest, lowest));
    }
    QPoint best(lefts.first(), tops.first());
    std::optional<Cover> bestCover;
    for (const int y : tops) {
        for (const int x : lefts) {
            const Cover cover = CoverOf(QRect(QPoint(x, y), frame), mainFrame, controls);
            if (!bestCover || cover < *bestCover) {
                bestCover = cover;
                best = QPoint(x, y);
            }
        }
    }
    return best;
}

QList<QRect> ShownControlsOnScreen(const QWidget& window) {
    QList<QRect> controls;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible() || !IsControl(w) ||
            InsideControl(w, window)) {
            continue;
        }
        // Clipped by its frames and by a scrolling inner area: only what is in view.
        QRect seen = w->rect();
        for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
            seen &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
            if (p->isWindow()) {
                break;
            }
        }
        if (!seen.isEmpty()) {
            controls << QRect(w->mapToGlobal(seen.topLeft()), seen.size());
        }
    }
    return controls;
}

}  // namespace zimu::app
