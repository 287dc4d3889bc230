#include "app/panels/keypad_panel.h"

namespace zimu::app {

KeypadPanel::KeypadPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keypadPanel"));
    hide();
}

}  // namespace zimu::app
