#pragma once

#include <QRect>
#include <QString>

#include "app/twips.h"

class QWidget;

namespace zimu::app {

// Puts controls at positions given in 1/1440 inch, relative to their parent.
class Placement {
  public:
    explicit Placement(const Twips& twips) : twips_(twips) {}

    void place(QWidget* w, int left, int top, int width, int height) const;
    void moveTo(QWidget* w, int left, int top) const;
    // The control's place in its parent, in twips.
    QRect rectTwips(const QWidget* w) const;
    // A row of a form: a caption label at left, the control labelWidth further on,
    // both in the control's parent.
    void placeWithLabel(const QString& caption, QWidget* control, int left, int top, int labelWidth,
                        int width) const;
    const Twips& twips() const { return twips_; }

  private:
    Twips twips_;
};

// A panel of this program without a frame of its own (a strip of controls): its
// controls count for room and covering, not the area it spans.
bool IsFramelessPanel(const QWidget* w);

}  // namespace zimu::app
