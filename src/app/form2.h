#pragma once

#include <QDialog>

#include <array>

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
    QLabel* Label1;  // "欢迎使用多功能字幕机"
    QLabel* Label2;  // "正在加载设置，请稍候。。。"
    QLabel* Label4;  // "注意：这个操作将自动分配"
    // Help and report text.
    QTextEdit* RichTextBox1;
    // Write-address dialog.
    QLabel* Label3;
    QLineEdit* Text1;
    QPushButton* Command1;
    // Factory-reset options.
    QGroupBox* Frame1;
    std::array<QCheckBox*, 2> Check1;
    QComboBox* Combo1;
    QLabel* Label5;
    std::array<QPushButton*, 2> Command2;

  signals:
    void unloaded();

  public slots:
    void done(int result) override;

  private:
    const Twips twips_;
    Use use_ = Use::Splash;
};

}  // namespace zimu::app
