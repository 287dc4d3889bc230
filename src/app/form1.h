#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "app/form2.h"
#include "app/gui_thread_operator.h"
#include "app/twips.h"
#include "devices/address_book.h"
#include "graphics/caption_picture.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"
#include "link/serial_port.h"
#include "protocol/targets.h"
#include "settings/program_folder.h"

class QActionGroup;
class QCheckBox;
class QDialog;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;

namespace zimu {
class Operator;
class SerialLink;
}  // namespace zimu

namespace zimu::app {

class AddressListView;
class ClickableLabel;
class WindowOperator;

// The main window. Its handlers read their fields, call one operation and put
// back what the operation returns; frames and protocol decisions live below app/.
// Every box goes through the Operator, so a test can hand in a recording one.
class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    // op: the Operator for boxes and notices; nullptr gives the window's own
    // (real message boxes). port: the serial port under the link; nullptr gives
    // the POSIX one.
    explicit Form1(ProgramFolder folder, Operator* op = nullptr,
                   std::unique_ptr<SerialPort> port = nullptr);
    ~Form1() override;

    // The load handler: the start-up sequence. False when the program must end.
    bool startUp();
    bool loaded() const { return loaded_; }

    // Shared routines.
    void ShowNotice(const QString& text, int pauseMs);
    void ShowBusyNotice(const QString& text);
    void HideNotice();
    // The progress bar under the notice: done of total; hidden with the notice.
    void ShowProgress(int done, int total);
    void ShowHelpWindow(const QString& fileName, const QString& topic);
    void ShowReportWindow(const QString& text);
    void showDialogOverWindow(Form2* dialog);

    // Countdown of a display time in box (Text15 or Text18); one tick per second.
    void startCountdown(int seconds, QLineEdit* box);
    void Timer4_Timer();
    bool countdownRunning() const;

    // Send modes: selecting an entry of Combo8 runs the mode handler.
    void selectSendMode(int mode);
    int sendMode() const;
    int editPanelFlag() const { return editPanelFlag_; }
    const QString& lastPictureText() const { return lastPictureText_; }

    // Target choice restored from "Gb_Dl_Dz.txt" (0 broadcast, 1 one address, 2 queue).
    int targetChoice() const { return static_cast<int>(targetChoice_); }
    // The targets as a send takes them: the option, the address box, the checked
    // rows of the address book and the verify option, read from the controls now.
    TargetSet targets() const;
    const AddressBook& addressBook() const { return book_; }
    void selectTargetOption(int index);

    // Event handlers, named after their controls.
    void Command11_Click();
    void Combo1_Click();
    void Command13_Click();
    void Combo2_Click();
    void Command15_Click();
    void Command21_Click();
    void Command26_Click();
    void Command4_Click();
    void Check5_Click();
    void Label8_Click();
    void Label2_Click(int index);
    void Form_Resize();
    void Text1_Change();
    void Option2_Click(int index);
    void Check1_Click();

    // Address book panel (Frame13).
    void Command19_Click();  // "添加"
    void Command22_Click();  // "修改"
    void Command23_Click();  // "帮助"
    void Command28_Click();  // "扫描连接的设备"
    void ListView1_Click(int row);
    void ListView1_ItemCheck(int row, bool checked);
    void ListView1_RightRelease();
    void Text8_Change();
    // The menu's way to the address book and the target choice.
    void showAddressBook();
    void showTargetPanel();
    QDialog* targetDialog() const { return targetDialog_; }

    // Picture and text panel (Frame12).
    void Command30_Click();  // "图片下载"
    void Command31_Click();  // "<< 字符下载"
    void previewPicture();
    void previewCharacters();
    void Option5_Click(int index);
    void RichTextBox4_Change();
    void showTextPanel();

    // The two setup dialogs in Form2.
    void openWriteAddressDialog();
    void openFactoryOptionsDialog();

    Form2* form2Window() const { return form2_; }
    bool form2Visible() const;
    SerialLink& link() { return *link_; }
    Operator& op() { return *op_; }
    const ProgramFolder& folder() const { return folder_; }
    const Twips& twips() const { return twips_; }
    // The window height of the layout in twips (7100, 4700 ...).
    int windowHeightTwips() const { return windowHeightTwips_; }
    // The size of the inner area that the layout positions refer to.
    QWidget* innerArea() const { return inner_; }

    // Top row and port status.
    std::array<QPushButton*, 1> Command11;  // "选择串口"
    QPushButton* Command13;                 // "修改波特率"
    QPushButton* Command15;                 // "读出设备参数"
    QPushButton* Command29;                 // "读出图形参数"
    QPushButton* Command21;                 // "恢复出厂"
    QPushButton* Command26;                 // "重启"
    QPushButton* Command4;                  // hidden "帮助"
    QLabel* Label25;
    QComboBox* Combo1;  // port list
    QComboBox* Combo2;  // baud list
    QComboBox* Combo8;  // send modes
    QLabel* Text11;     // notice box
    ClickableLabel* Label8;
    QLabel* Label26;

    // Caption editor (send modes 0-3).
    QGroupBox* Frame4;
    std::array<QTextEdit*, 1> RichTextBox1;
    std::array<QPushButton*, 2> Command25;
    QCheckBox* Check5;
    QCheckBox* Check2;
    QFrame* Line7;
    QFrame* Line8;
    QFrame* Line9;
    QLineEdit* Text10;
    QLineEdit* Text18;
    QLineEdit* Text19;
    QComboBox* Combo22;
    QComboBox* Combo23;
    QListWidget* ListView2;
    QGroupBox* Frame7;  // static caption parameters
    QComboBox* Combo5;
    QLineEdit* Text4;
    QLineEdit* Text21;
    QComboBox* Combo26;
    QComboBox* Combo21;

    // Static picture and text editor (send modes 4-5).
    QGroupBox* Frame12;
    QGroupBox* picturePanel;  // "图片下载（仅限样式0）"
    QComboBox* Combo27;
    QLineEdit* Text22;
    QLineEdit* Text9;
    QLineEdit* Text5;
    QLineEdit* Text23;
    QComboBox* Combo13;
    QLabel* Label37;
    QLineEdit* Text15;
    QTextEdit* RichTextBox4;
    QPlainTextEdit* Text13;
    QGroupBox* Frame15;
    QGroupBox* Frame16;  // glyph settings of the text panel
    std::array<QRadioButton*, 2> Option5;
    QComboBox* Combo16;
    QComboBox* Combo4;
    QLineEdit* Text12;
    QComboBox* Combo15;
    QComboBox* Combo17;
    QCheckBox* Check4;
    QCheckBox* Check7;
    QPushButton* Command30;
    QPushButton* Command31;
    QPushButton* previewPictureButton;     // "预览"
    QPushButton* previewCharactersButton;  // "字符预览"
    QLabel* previewLabel;                  // the packed dots as the device shows them

    // QR code and logo editor (send mode 6).
    QGroupBox* Frame8;
    QComboBox* Combo11;
    QComboBox* Combo10;
    std::array<QLineEdit*, 2> Text14;
    std::array<QLineEdit*, 4> Text24;
    QComboBox* Combo12;
    QLineEdit* Text7;
    QPlainTextEdit* Text26;
    QPlainTextEdit* Text27;
    QLabel* Picture3;

    // Other-functions panel and address book region.
    QGroupBox* Frame1;
    std::array<QGroupBox*, 4> Frame3;
    std::array<QFrame*, 4> Shape1;
    QFrame* Shape3;
    QFrame* Shape4;
    QFrame* Line5;
    QFrame* Line6;
    QLabel* Label19;
    std::array<ClickableLabel*, 21> Label2;
    QComboBox* Combo20;
    QComboBox* Combo30;
    QComboBox* Combo28;
    QGroupBox* Frame13;
    QGroupBox* Frame9;
    QLabel* Label4;
    AddressListView* ListView1;
    std::array<QLineEdit*, 2> Text8;
    QLabel* Label6;
    QPushButton* Command19;
    QPushButton* Command22;
    QPushButton* Command23;
    QPushButton* Command28;

    // Target panel (kept beyond the window's right edge).
    QGroupBox* Frame2;
    std::array<QRadioButton*, 3> Option2;
    QLineEdit* Text1;
    QCheckBox* Check1;

    QTimer* Timer4;

    // While a device operation runs off the window's thread: the window repaints
    // but takes no input. True from the start of runOffThread to its end.
    bool deviceWorkRunning() const { return busy_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Construction of the regions (form1_build.cpp, form1_panels.cpp).
    void buildTopRow();
    void buildCaptionEditor();
    void buildStaticEditor();
    void buildQrEditor();
    void buildOtherFunctions();
    void buildTargetPanel();
    void buildAddressBookPanel();
    void buildDownloadControls();
    void fillAddressList();
    void selectAddressRow(int row);
    void showTargetChoice();
    void showPreview(const DotMatrix& dots, bool characters);
    void putBackDownload(const DownloadResult& result);
    void putBackGrayAdjust();
    // The text panel's glyph settings as they stand, at dotSize dots.
    GlyphSettings typedGlyphs(int dotSize) const;
    void buildMenuBar();
    void connectHandlers();
    void place(QWidget* w, int left, int top, int width, int height) const;
    void moveTo(QWidget* w, int left, int top) const;
    QRect rectTwips(const QWidget* w) const;
    void setWindowHeightTwips(int height);

    // A caption text kept in "savefiles" (name without ".TXT"), cut to the longest
    // caption a device can take; a cut is said once (form1_startup.cpp).
    QString loadCaptionText(const QString& name);

    // Start-up pieces (form1_startup.cpp).
    void showSplash();
    void fillFontLists();
    void restoreCaption();
    void restoreScrollText();
    void layoutStep();
    void loadAddressBook();
    void startLink();
    void restoreSendMode();
    void probePort();

    // Send modes (form1_modes.cpp).
    void Combo8_Click();
    void scrollPanel();
    void staticFontPanel();
    void pictureModePanel();
    void applyPictureSettings();
    void applyStaticCaptionSettings(int mode);
    QString modeCaption() const;

    // Port and baud (form1_port.cpp, form1_setup.cpp).
    void refreshPortMap();
    void updatePortLabel(const QString& prefix);
    void dropDown(QComboBox* list, int left, int top, int width);
    void onSerialError(int code);
    void writeAddressChanged();
    void writeAddressConfirmed();
    void factoryOptionsConfirmed();
    void askAndReadDeviceParams();
    void openBaudListFromPanel();
    void showDeviceParams();

    // Shutdown (form1_shutdown.cpp).
    void runShutdown();

    // Device work off the window's thread (form1_device_work.cpp): runs work on a
    // thread of its own and returns when it has ended; meanwhile the window
    // repaints, shows the operation's boxes and progress, and swallows input.
    // A close asked for meanwhile happens once the work has ended.
    void runOffThread(const std::function<void()>& work);
    // A pause that keeps the window painting (and deaf to input).
    void pauseKeepingWindowAlive(int ms);
    void blockInput(bool block);

    // Room for what is shown (form1_fit.cpp): frames and the window grow to hold
    // their shown controls and shrink back to the designed size.
    void scheduleFit();
    void fitToShownControls();
    QSize designedInnerSize() const;

    Form2* form2();
    void form2Unloaded();

    ProgramFolder folder_;
    Twips twips_;
    std::unique_ptr<WindowOperator> ownOperator_;
    Operator* op_;
    // What device operations talk to: op_, reached from any thread.
    std::unique_ptr<GuiThreadOperator> deviceOp_;
    std::unique_ptr<SerialLink> link_;
    QProgressBar* progressBar_ = nullptr;
    bool busy_ = false;
    bool closeWhenIdle_ = false;
    int inputBlocks_ = 0;
    bool fitPending_ = false;
    QPointer<Form2> form2_;
    QWidget* inner_ = nullptr;
    QActionGroup* modeActions_ = nullptr;

    bool loaded_ = false;
    bool shutdownDone_ = false;
    bool shownOnce_ = false;
    bool otherFunctionsShown_ = false;
    int windowHeightTwips_ = 0;
    int editPanelFlag_ = 0;
    TargetChoice targetChoice_ = TargetChoice::Broadcast;
    AddressBook book_;
    bool fillingAddressList_ = false;
    QDialog* targetDialog_ = nullptr;
    DrawingSurface surface_;
    // The caption as typed while vertical writing shows its laid-out form.
    QString horizontalText_;
    int pictureBase_ = 0;
    double pixelFactor_ = 15.0;
    QString ewmPath_;
    QString defaultScrollText_;
    QString lastPictureText_;
    // Per-mode caption texts of modes 0-3, empty until loaded or typed.
    std::array<QString, 4> modeTexts_;

    int countdownTotal_ = 0;
    int countdownElapsed_ = 0;
    QLineEdit* countdownBox_ = nullptr;
};

}  // namespace zimu::app
