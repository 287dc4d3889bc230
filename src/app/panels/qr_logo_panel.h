#pragma once

#include <QGroupBox>
#include <QStringList>

#include <array>
#include <optional>

#include "app/panels/placement.h"
#include "graphics/drawing_surface.h"
#include "graphics/logo_download.h"
#include "preview/screen_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zimu::app {

class WindowServices;

// The QR code and logo editor `Frame8` of send mode 6: picture background and
// brightness, offsets, the QR timing and picture fields, the text above the
// symbol and its content; "台标图片下载" and "生成二维码并下载" (one handler, told
// apart by the index), "单独修改以上参数", and a preview of the packed QR code.
class QrLogoPanel : public QGroupBox {
    Q_OBJECT
  public:
    QrLogoPanel(WindowServices& window, QWidget* parent);

    // Start-up: list defaults, the texts above and in the symbol, white picture box.
    void applyStartDefaults(const QString& qrContent);
    void setFontNames(const QStringList& fontNames);
    // The static editor's "显示时间" `Text15`: read by the downloads, counted down after them.
    void setDisplayTimeBox(QLineEdit* box);

    // Handlers; the controls they answer are named in comments.
    // Command1(index): 0 "台标图片下载", 1 "生成二维码并下载".
    void downloadQrOrLogo(int index);
    void sendLogoDisplayParams();  // Command2(0) "单独修改以上参数"
    // The QR code as it would be sent, shown in the panel (nothing is sent).
    void previewQrCode();
    // The screen "生成二维码并下载" would leave on a device that shows nothing else;
    // nothing when a field or the QR text cannot be sent (no message).
    std::optional<preview::ScreenState> sendScreen() const;

  private:
    QrLogoPanelTexts fieldTexts() const;
    // An empty "灰度阀值" becomes "0" once the fields were read for sending.
    void putBackGrayThreshold();
    LogoDownload downloadFor(LogoButton button, const QrLogoValues& values) const;
    void showPreview(const DotMatrix& dots, PreviewColours colours);

    WindowServices& window_;
    const Placement at_;
    DrawingSurface surface_;
    QLineEdit* displayTimeBox_ = nullptr;
    std::array<QPushButton*, 2> downloadButtons_;  // Command1(0) logo, Command1(1) QR code
    QPushButton* logoParamsButton_;                // Command2(0) "单独修改以上参数"
    QPushButton* previewButton_;                   // "预览"
    QLabel* previewLabel_;                         // the packed dots as the device shows them
    QComboBox* backgroundList_;                    // Combo11 "图片背景"
    QComboBox* brightnessList_;                    // Combo10 "图片亮度"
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
