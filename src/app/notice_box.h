#pragma once

#include <QRect>
#include <QString>

#include "app/twips.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace zimu::app {

// The yellow notice box `Text11` and the progress bar under it, shown in the
// middle of the window's inner area (its place in the layout lies beyond the
// window's right edge, where nobody would see it).
class NoticeBox {
  public:
    NoticeBox(const Twips& twips, QWidget* surface);

    // CR LF + text, in front of everything; stays until hidden.
    void show(const QString& text);
    // The box and the progress bar.
    void hide();
    // The box only (the panel routines of the send modes hide it).
    void hideBox();
    // done of total; hidden when there is nothing left to show.
    void showProgress(int done, int total);
    bool isVisible() const;
    // Where the box shows, on the surface: the middle of the part the operator sees.
    QRect placeInView() const;
    // A box is about to be shown: the notice goes (true when it was up); after a
    // question the operation goes on, so the notice comes back.
    bool stepAsideForBox();
    void returnAfterBox();

  private:
    // The part of the surface the operator sees (all of it unless the window scrolls).
    QRect seenArea() const;

    Twips twips_;
    QWidget* surface_;
    QLabel* noticeLabel_;
    QProgressBar* progressBar_;
};

}  // namespace zimu::app
