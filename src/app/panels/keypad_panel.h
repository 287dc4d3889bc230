#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "app/panels/placement.h"
#include "fields/field_check.h"
#include "operations/keypad.h"
#include "operations/operation_result.h"
#include "protocol/keypad_frames.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zimu::app {

class WindowServices;

// The on-screen graphic keypad "模拟键盘" and the character overlay test
// "字符叠加测试" in the static picture editor `Frame12` (send modes 4 and 5). Each
// key reads its fields, runs one keypad operation off the window's thread and puts
// the style it chooses into the style display `Text25` before sending it.
class KeypadPanel : public QWidget {
    Q_OBJECT
  public:
    KeypadPanel(WindowServices& window, QWidget* parent);

  private:
    // Handlers of the keys.
    void pressArrow(int index);        // Command34(0..3) "←", "→", "↑", "↓"
    void saveGraphicSettings();        // Command35 "保存"
    void setBrightness(int index);     // Command17(0..6): brightness and outline
    void switchDisplay(int index);     // Command9(2..5): data overlay and OSD
    void stepGraphicStyle(int index);  // Command27(0/1) "图形样式↑" / "图形样式↓"
    void nextGraphicStyle();           // Command6 "MU"
    void showOverlayTest();            // Command8: overlay test "发送"
    void clearOverlayTest();           // Command12: overlay test "清除"
    // Writes the style an operation chose into the style display, from its thread.
    ShowStyle showStyleFromDevice();

    void buildKeypad();
    void buildOverlayTest();
    void checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&));
    void run(const std::function<OperationResult()>& operation);
    void sendAttribute(DisplayAttribute attribute);

    WindowServices& window_;
    const Placement at_;

    QGroupBox* keypadFrame_;                         // "模拟键盘"
    QGroupBox* overlayFrame_;                        // "字符叠加测试"
    std::array<QPushButton*, 4> arrowKeys_;          // Command34
    QPushButton* saveKey_;                           // Command35
    QPushButton* rtKey_;                             // Command5 "RT": no action
    QPushButton* muKey_;                             // Command6
    std::array<QPushButton*, 7> brightnessKeys_;     // Command17
    std::array<QPushButton*, 6> switchKeys_;         // Command9, elements 2-5
    std::array<QPushButton*, 2> styleStepKeys_;      // Command27
    QLineEdit* stepBox_;                             // Text28 "单步数值："
    std::array<QRadioButton*, 2> arrowModeOptions_;  // Option1 "位置移动" / "缩放/调整"
    QLineEdit* styleDisplay_;                        // Text25
    QLineEdit* overlayPositionBox_;                  // Text29 "起始位置："
    QLineEdit* overlayStartCodeBox_;                 // Text30 "起始代码："
    QLineEdit* overlayCountBox_;                     // Text31 "显示个数："
    QPushButton* overlaySendButton_;                 // Command8 "发送"
    QPushButton* overlayClearButton_;                // Command12 "清除"
};

}  // namespace zimu::app
