#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "app/panels/placement.h"
#include "fields/field_check.h"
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
// the style it returns into the style display `Text25`.
class KeypadPanel : public QWidget {
    Q_OBJECT
  public:
    KeypadPanel(WindowServices& window, QWidget* parent);

    // Handlers, named after their controls.
    void Command34_Click(int index);  // "←", "→", "↑", "↓"
    void Command35_Click();           // "保存"
    void Command17_Click(int index);  // brightness and outline
    void Command9_Click(int index);   // 2-5: data overlay and OSD
    void Command27_Click(int index);  // "图形样式↑" / "图形样式↓"
    void Command6_Click();            // "MU"
    void Command8_Click();            // overlay test "发送"
    void Command12_Click();           // overlay test "清除"

  private:
    void buildKeypad();
    void buildOverlayTest();
    void checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&));
    void run(const std::function<OperationResult()>& operation);
    void sendAttribute(DisplayAttribute attribute);

    WindowServices& window_;
    const Placement at_;

    QGroupBox* keypadFrame;   // "模拟键盘"
    QGroupBox* overlayFrame;  // "字符叠加测试"
    std::array<QPushButton*, 4> Command34;
    QPushButton* Command35;
    QPushButton* Command5;  // "RT": no action
    QPushButton* Command6;
    std::array<QPushButton*, 7> Command17;
    std::array<QPushButton*, 6> Command9;  // elements 2-5
    std::array<QPushButton*, 2> Command27;
    QLineEdit* Text28;
    std::array<QRadioButton*, 2> Option1;
    QLineEdit* Text25;
    QLineEdit* Text29;
    QLineEdit* Text30;
    QLineEdit* Text31;
    QPushButton* Command8;
    QPushButton* Command12;
};

}  // namespace zimu::app
