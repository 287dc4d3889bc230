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
    Text11 = named<QLabel>(QStringLiteral("Text11"), surface);
    QFont noticeFont = Text11->font();
    noticeFont.setPointSize(12);
    noticeFont.setBold(true);
    Text11->setFont(noticeFont);
    Text11->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text11->setWordWrap(true);
    progressBar_ = named<QProgressBar>(QStringLiteral("progressBar"), surface);
    progressBar_->setTextVisible(true);
    progressBar_->hide();
    Text11->setFrameShape(QFrame::Box);
    Text11->setStyleSheet(
        QStringLiteral("QLabel#Text11 { background: rgb(255, 255, 0); color: rgb(255, 0, 0); "
                       "border: 1px solid black; }"));
    Text11->setGeometry(twips_.rect(fromPx96(768), fromPx96(480), fromPx96(145), fromPx96(49)));
    Text11->hide();
}

void NoticeBox::show(const QString& text) {
    Text11->setText(QStringLiteral("\r\n") + text);
    const int width = twips_.px(kNoticeWidthTwips);
    const int height = twips_.px(kNoticeHeightTwips);
    Text11->setGeometry((surface_->width() - width) / 2, (surface_->height() - height) / 2, width,
                        height);
    Text11->raise();
    Text11->show();
    QCoreApplication::processEvents();
}

void NoticeBox::hide() {
    Text11->hide();
    progressBar_->hide();
}

void NoticeBox::hideBox() {
    Text11->hide();
}

bool NoticeBox::isVisible() const {
    return Text11->isVisible();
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
    const int top = Text11->isVisible() ? Text11->geometry().bottom() + 4 : surface_->height() / 2;
    progressBar_->setGeometry((surface_->width() - width) / 2, top, width, twips_.px(300));
    progressBar_->raise();
    progressBar_->show();
}

}  // namespace zimu::app
