#pragma once

#include <QLabel>

namespace zimu::app {

// A label that acts as a button: the main window's text items ("打开其它功能",
// the numbered items of the other-functions panel) are clicked like links.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zimu::app
