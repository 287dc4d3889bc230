#pragma once

#include <QWidget>

namespace zimu::app {

// The place of the on-screen graphic keypad and the overlay test in the static
// picture editor. It holds no controls yet and stays hidden until they arrive.
class KeypadPanel : public QWidget {
    Q_OBJECT
  public:
    explicit KeypadPanel(QWidget* parent);
};

}  // namespace zimu::app
