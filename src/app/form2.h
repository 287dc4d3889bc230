#pragma once

#include <QDialog>

#include "app/twips.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zimu::app {

// The second window: start-up splash, help viewer, report viewer and the two
// setup dialogs (write address, factory-reset options). It only holds controls;
// the main window decides what they do. Closing it in any way emits unloaded().
class Form2 : public QDialog {
    Q_OBJECT
  public:
    enum class Use { Splash, Viewer, WriteAddress, FactoryOptions };

    Form2(const Twips& twips, QWidget* parent);

    // Shows the controls of one use and hides the others.
    void arrangeFor(Use use);
    Use use() const { return use_; }
    void setSizeTwips(int width, int height);
    // Moved so that the whole window lies on its screen.
    void keepOnScreen();

    // Splash texts and the dialog's notice label.
    QLabel* welcomeLabel_;  // Label1 "欢迎使用多功能字幕机"
    QLabel* loadingLabel_;  // Label2 "正在加载设置，请稍候。。。"
    QLabel* noticeLabel_;   // Label4 "注意：这个操作将自动分配"
    // Help and report text.
    QTextEdit* viewerText_;  // RichTextBox1
    // Write-address dialog.
    QLabel* addressPrompt_;            // Label3 "输入十进制0-254地址码："
    QLineEdit* addressBox_;            // Text1
    QPushButton* writeAddressButton_;  // Command1 "写入地址"
    // Factory-reset options.
    QGroupBox* factoryOptionsFrame_;       // Frame1 "请选择恢复出厂选项"
    QCheckBox* deleteBootCaptionsOption_;  // Check1(0)
    QCheckBox* changeBaudOption_;          // Check1(1)
    QComboBox* baudList_;                  // Combo1
    QLabel* baudLabel_;                    // Label5
    QPushButton* cancelButton_;            // Command2(0) "退出"
    QPushButton* confirmButton_;           // Command2(1) "确定"

  signals:
    void unloaded();

  public slots:
    void done(int result) override;

  private:
    const Twips twips_;
    Use use_ = Use::Splash;
};

}  // namespace zimu::app
