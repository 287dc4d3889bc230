#include "app/notice_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "app/widget_factory.h"

namespace zimu::app {

namespace {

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
    noticeLabel_->setText(QStringLiteral("\r\n") + text);
    const int width = twips_.px(kNoticeWidthTwips);
    const int height = twips_.px(kNoticeHeightTwips);
    noticeLabel_->setGeometry((surface_->width() - width) / 2, (surface_->height() - height) / 2,
                              width, height);
    noticeLabel_->raise();
    noticeLabel_->show();
    QCoreApplication::processEvents();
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

void NoticeBox::showProgress(int done, int total) {
    if (total <= 0 || done >= total) {
        progressBar_->hide();
        return;
    }
    progressBar_->setRange(0, total);
    progressBar_->setValue(done);
    // Under the notice when it shows, else across the middle of the window.
    const int width = twips_.px(kNoticeWidthTwips);
    const int top =
        noticeLabel_->isVisible() ? noticeLabel_->geometry().bottom() + 4 : surface_->height() / 2;
    progressBar_->setGeometry((surface_->width() - width) / 2, top, width, twips_.px(300));
    progressBar_->raise();
    progressBar_->show();
}

}  // namespace zimu::app
