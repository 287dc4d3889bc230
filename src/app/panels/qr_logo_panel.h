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
    QComboBox* backgroundList_;  // Combo11 "图片背景"
    QComboBox* brightnessList_;  // Combo10 "图片亮度"
    // Text14: "水平偏移", "垂直偏移".
    std::array<QLineEdit*, 2> offsetBoxes_;
    // Text24: "图片高度", "灰度阀值", then the QR timing "隔" ... "秒显示".
    std::array<QLineEdit*, 4> qrFieldBoxes_;
    QComboBox* fontList_;           // Combo12 "字体"
    QLineEdit* textSizeBox_;        // Text7 "文字大小"
    QPlainTextEdit* titleTextBox_;  // Text26: the text above the symbol
    QPlainTextEdit* contentBox_;    // Text27: the symbol's content
    QLabel* pictureBox_;            // Picture3, hidden
};

}  // namespace zimu::app
