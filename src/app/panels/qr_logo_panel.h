#pragma once

#include <QGroupBox>
#include <QStringList>

#include <array>

#include "app/panels/placement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zimu::app {

class WindowServices;

// The QR code and logo editor `Frame8` of send mode 6: picture background and
// brightness, offsets, the QR timing and picture fields, the text above the
// symbol and its content. Its downloads arrive with the QR and logo functions.
class QrLogoPanel : public QGroupBox {
    Q_OBJECT
  public:
    QrLogoPanel(WindowServices& window, QWidget* parent);

    // Start-up: list defaults, the texts above and in the symbol, white picture box.
    void applyStartDefaults(const QString& qrContent);
    void setFontNames(const QStringList& fontNames);

  private:
    const Placement at_;
    QComboBox* Combo11;
    QComboBox* Combo10;
    std::array<QLineEdit*, 2> Text14;
    std::array<QLineEdit*, 4> Text24;
    QComboBox* Combo12;
    QLineEdit* Text7;
    QPlainTextEdit* Text26;
    QPlainTextEdit* Text27;
    QLabel* Picture3;
};

}  // namespace zimu::app
