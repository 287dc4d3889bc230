#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "app/form2.h"
#include "app/gui_thread_operator.h"
#include "app/panels/placement.h"
#include "app/panels/window_services.h"
#include "app/saved_controls.h"
#include "app/several_answers_note.h"
#include "app/twips.h"
#include "link/serial_port.h"
#include "protocol/targets.h"
#include "settings/program_folder.h"

class QActionGroup;
class QDialog;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace zimu {
class Operator;
class SerialLink;
}  // namespace zimu

namespace zimu::app {

class AddressBookPanel;
class CaptionEditorPanel;
class CharacterDownloadPanel;
class KeypadPanel;
class NoticeBox;
class OtherFunctionsPanel;
class PictureDownloadPanel;
class QrLogoPanel;
class ScreenPreviewWindow;
struct PreviewSource;
class TargetPanel;
class TopRowPanel;
class WindowOperator;

// The main window: it builds and places its panels, owns the menu bar, runs the
// start-up and shutdown sequences and the send-mode switching, fits itself to what
// is shown, and runs device work off its thread. The panels hold the controls and
// their handlers; what one panel does to another goes through here.
// Every box goes through the Operator, so a test can hand in a recording one.
class Form1 : public QMainWindow, public WindowServices {
    Q_OBJECT
  public:
    // op: the Operator for boxes and notices; nullptr gives the window's own
    // (real message boxes). port: the serial port under the link; nullptr gives
    // the POSIX one.
    explicit Form1(ProgramFolder folder, Operator* op = nullptr,
                   std::unique_ptr<SerialPort> port = nullptr);
    ~Form1() override;

    // zimu --device PATH: the port list offers PATH and start-up chooses it.
    // Before startUp.
    void useDevicePath(const QString& path);
    // The load handler: the start-up sequence. False when the program must end.
    bool startUp();
    bool loaded() const { return loaded_; }

    // Shared routines.
    void showNotice(const QString& text, int pauseMs);
    void showBusyNotice(const QString& text);
    void hideNotice();
    // A question box comes: the notice steps aside (true when it was up) and returns.
    bool stepNoticeAsideForBox();
    void returnNoticeAfterBox();
    // The progress bar under the notice: done of total; hidden with the notice.
    void showProgress(int done, int total);
    void showHelpWindow(const QString& fileName, const QString& topic);
    void showReportWindow(const QString& text);
    void showDialogOverWindow(Form2* dialog);

    // Countdown of a display time in box (Text15 or Text18); one tick per second.
    void startCountdown(int seconds, QLineEdit* box) override;
    // One tick of the countdown timer Timer4.
    void countdownTick();
    bool countdownRunning() const;

    // Send modes: selecting an entry of the mode list runs the mode handler.
    void selectSendMode(int mode);
    int sendMode() const override;
    int editPanelFlag() const { return editPanelFlag_; }
    const QString& lastPictureText() const { return lastPictureText_; }

    // Target choice restored from "Gb_Dl_Dz.txt" (0 broadcast, 1 one address, 2 queue).
    int targetChoice() const;
    // The targets as a send takes them: the option, the address box, the checked
    // rows of the address book and the verify option, read from the controls now.
    TargetSet targets() const override;
    LastResolvedAddress& lastResolved() override;

    // The resize handler (Form_Resize).
    void handleResize();
    // Help on the current send mode: the hidden help button Command4 and the
    // menu's "当前发送模式".
    void showHelpOnSendMode();

    // The menu's way to the address book, the target panel and the text panel.
    void showAddressBook();
    void showTargetPanel();
    QDialog* targetDialog() const { return targetDialog_; }
    void showTextPanel();
    // The video-source list, which the layout offers nowhere else.
    void chooseVideoSource();
    // "预览": the screen of the built-in virtual device, or of the current panel's send.
    void showScreenPreview();
    ScreenPreviewWindow* screenPreview() const;

    // The two setup dialogs in Form2.
    void openWriteAddressDialog();
    void openFactoryOptionsDialog();

    Form2* form2Window() const { return form2_; }
    bool form2Visible() const;

    // Window services for the panels.
    Operator& op() override { return *op_; }
    GuiThreadOperator& deviceOp() override { return *deviceOp_; }
    SerialLink& link() override { return *link_; }
    const ProgramFolder& folder() const override { return folder_; }
    const Twips& twips() const override { return twips_; }
    QWidget* surface() const override { return inner_; }
    void runOffThread(const std::function<void()>& work) override;
    void showHelp(const QString& fileName, const QString& topic) override {
        showHelpWindow(fileName, topic);
    }
    bool secondWindowShown() const override { return form2Visible(); }
    void showReadBackReport(const QString& title, const QString& text, QSize windowTwips,
                            QSize textTwips) override;
    void hideReadBackReport() override;
    QString addressBoxText() const override;

    // The window height of the layout in twips (7100, 4700 ...).
    int windowHeightTwips() const { return windowHeightTwips_; }
    // The size of the inner area that the layout positions refer to.
    QWidget* innerArea() const { return inner_; }

    // While a device operation runs off the window's thread: the window repaints
    // but takes no input. True from the start of runOffThread to its end.
    bool deviceWorkRunning() const { return busy_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Construction (form1_build.cpp) and what panels do to each other (form1_panels.cpp).
    void buildPanels();
    void connectPanels();
    void buildHiddenPanels();
    void connectHiddenPanels();
    void watchControls(QWidget* root);
    void setProgramIcon();
    void buildMenuBar();
    // Ctrl+Return (form1_send_key.cpp): the send button of the panel in view, which
    // names the keys in its tooltip.
    void buildSendShortcut();
    void tellSendKeysOnButtons();
    QPushButton* sendButtonInView() const;
    void sendPanelInView();
    void setWindowHeightTwips(int height);

    // Start-up pieces (form1_startup.cpp).
    void showSplash();
    void restoreCaption();
    void layoutStep();
    void placeHiddenPanels();
    // Where the target panel's window opens (its frame's top left, on the screen).
    QPoint targetDialogPlace(QSize dialogFrame) const;
    void finishAfterFirstPainting();
    void restoreSendMode();

    // Send modes (form1_modes.cpp).
    // The mode handler (Combo8_Click): the editing panel of the send mode shown.
    void applySendMode();
    void scrollPanel();
    void staticFontPanel();
    void pictureModePanel();
    void applyPictureSettings();
    // "jz_pic_cs.txt", one line each: the text panel's glyph settings, then the
    // picture frame's offsets and colours.
    SavedControls pictureSettings();
    QString modeCaption() const;

    // The setup dialogs' confirmations (form1_dialogs.cpp).
    void writeAddressChanged();
    void writeAddressConfirmed();
    void factoryOptionsConfirmed();

    // Shutdown (form1_shutdown.cpp).
    void runShutdown();
    void saveSettings();

    // A pause that keeps the window painting (and deaf to input) (form1_device_work.cpp).
    void pauseKeepingWindowAlive(int ms);
    void blockInput(bool block);

    // Room for what is shown (form1_fit.cpp): frames and the window grow to hold
    // their shown controls and shrink back to the designed size.
    void scheduleFit();
    void fitToShownControls();
    void placeLowerPanels();
    QSize designedInnerSize() const;
    // The window on its screen: the largest inner size the screen leaves, the inner
    // area scrolled when it is larger, and the window moved wholly onto the screen.
    QSize roomOnScreen() const;
    void fitWindowToScreen();
    void scrollInnerArea(bool scrolling);
    void keepOnScreen();

    Form2* form2();
    void form2Unloaded();
    // What "预览" shows now.
    PreviewSource previewSource() const;

    ProgramFolder folder_;
    Twips twips_;
    Placement at_;
    std::unique_ptr<WindowOperator> ownOperator_;
    Operator* op_;
    // What device operations talk to: op_, reached from any thread.
    std::unique_ptr<GuiThreadOperator> deviceOp_;
    std::unique_ptr<SerialLink> link_;
    // Adds to a box that reports a failed reply that several devices answered at once.
    std::unique_ptr<SeveralAnswersNote> severalAnswers_;
    bool busy_ = false;
    bool closeWhenIdle_ = false;
    int inputBlocks_ = 0;
    bool fitPending_ = false;
    QPointer<Form2> form2_;
    QPointer<ScreenPreviewWindow> screenPreview_;
    QWidget* inner_ = nullptr;
    QScrollArea* scroller_ = nullptr;  // holds inner_ when the screen is too small for it
    QActionGroup* modeActions_ = nullptr;

    // The panels, children of the inner area.
    TopRowPanel* topRow_ = nullptr;
    std::unique_ptr<NoticeBox> notice_;
    CaptionEditorPanel* captionEditor_ = nullptr;
    // Built once the window has been painted (buildHiddenPanels): null before.
    PictureDownloadPanel* picturePanel_ = nullptr;
    CharacterDownloadPanel* characterPanel_ = nullptr;
    KeypadPanel* keypad_ = nullptr;
    QrLogoPanel* qrLogo_ = nullptr;
    OtherFunctionsPanel* otherFunctions_ = nullptr;
    AddressBookPanel* addressBook_ = nullptr;
    TargetPanel* targetPanel_ = nullptr;
    QDialog* targetDialog_ = nullptr;
    QTimer* countdownTimer_ = nullptr;  // Timer4

    bool loaded_ = false;
    bool shutdownDone_ = false;
    bool shownOnce_ = false;
    int windowHeightTwips_ = 0;
    int editPanelFlag_ = 0;
    int pictureBase_ = 0;
    double pixelFactor_ = 15.0;
    QString ewmPath_;
    QString defaultScrollText_;
    QString lastPictureText_;

    int countdownTotal_ = 0;
    int countdownElapsed_ = 0;
    QLineEdit* countdownBox_ = nullptr;
};

}  // namespace zimu::app
