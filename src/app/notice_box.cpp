/*
 * Shows a yellow-on-red notice label and a progress bar over a surface widget, centred in whatever
 * part of the surface is in view now. seenArea finds that part by clipping the surface against its
 * ancestors up to its window. show and showProgress place their widgets from it each time, and the
 * bar sits under the notice while the notice is up.
 */
#include "app/notice_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "app/widget_factory.h"

namespace zimu::app {

namespace {

// This is 145 by 49 pixels at 96 dpi, in twips at 15 per such pixel.
constexpr int kNoticeWidthTwips = 145 * 15;
constexpr int kNoticeHeightTwips = 49 * 15;

}  // namespace

NoticeBox::NoticeBox(const Twips& twips, QWidget* surface) : twips_(twips), surface_(surface) {
    noticeLabel_ = Named<QLabel>(QStringLiteral("Text11"), surface);
    QFont noticeFont = noticeLabel_->font();
    noticeFont.setPointSize(12);
    noticeFont.setBold(true);
    noticeLabel_->setFont(noticeFont);
    noticeLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noticeLabel_->setWordWrap(true);
    progressBar_ = Named<QProgressBar>(QStringLiteral("progressBar"), surface);
    progressBar_->setTextVisible(true);
    progressBar_->hide();
    noticeLabel_->setFrameShape(QFrame::Box);
    noticeLabel_->setStyleSheet(
        QStringLiteral("QLabel#Text11 { background: rgb(255, 255, 0); color: rgb(255, 0, 0); "
                       "border: 1px solid black; }"));
    noticeLabel_->setGeometry(
        twips_.rect(FromPx96(768), FromPx96(480), FromPx96(145), FromPx96(49)));
    noticeLabel_->hide();
}

void NoticeBox::show(const QString& text) {
    // The leading line break leaves a blank line above the top-aligned text.
    noticeLabel_->setText(QStringLiteral("\r\n") + text);
    noticeLabel_->setGeometry(placeInView());
    noticeLabel_->raise();
    noticeLabel_->show();
    // This lets the notice paint before the caller carries on.
    QCoreApplication::processEvents();
}

QRect NoticeBox::placeInView() const {
    const int width = twips_.px(kNoticeWidthTwips);
    const int height = twips_.px(kNoticeHeightTwips);
    const QRect seen = seenArea();
    return {seen.center().x() - width / 2, seen.center().y() - height / 2, width, height};
}

void NoticeBox::hide() {
    noticeLabel_->hide();
    progressBar_->hide();
}

void NoticeBox::hideBox() {
    noticeLabel_->hide();
}

bool NoticeBox::isVisible() const {
    return noticeLabel_->isVisible();
}

bool NoticeBox::stepAsideForBox() {
    // isHidden reports whether the notice had been shown, whether or not its ancestors are
    // visible, so the caller knows whether returnAfterBox is due.
    const bool wasUp = !noticeLabel_->isHidden();
    noticeLabel_->hide();
    return wasUp;
}

void NoticeBox::returnAfterBox() {
    noticeLabel_->raise();
    noticeLabel_->show();
}

QRect NoticeBox::seenArea() const {
    // The surface as far as its parents let it show: all of it, or the part a
    // scrolling window's view shows now.
    QRect seen = surface_->rect();
    for (const QWidget* p = surface_->parentWidget(); p != nullptr; p = p->parentWidget()) {
        // Each ancestor's rectangle is moved into the surface's coordinates. For example, a
        // surface scrolled up 200 pixels in a view 400 pixels high keeps y 200 to 599.
        seen &= QRect(surface_->mapFrom(p, QPoint(0, 0)), p->size());
        if (p->isWindow()) {
            break;
        }
    }
    // A surface scrolled wholly out of view falls back to its full rectangle.
    return seen.isEmpty() ? surface_->rect() : seen;
}

void NoticeBox::showProgress(int done, int total) {
    // No total, or all done, means no bar: 10 of 10 hides it, and 3 of 10 shows it 30% full.
    if (total <= 0 || done >= total) {
        progressBar_->hide();
        return;
    }
    progressBar_->setRange(0, total);
    progressBar_->setValue(done);
    // Under the notice when it shows, else across the middle of the window.
    const int width = twips_.px(kNoticeWidthTwips);
    const QRect seen = seenArea();
    const int top =
        noticeLabel_->isVisible() ? noticeLabel_->geometry().bottom() + 4 : seen.center().y();
    progressBar_->setGeometry(seen.center().x() - width / 2, top, width, twips_.px(300));
    progressBar_->raise();
    progressBar_->show();
}

}  // namespace zimu::app
