#pragma once

#include <QGroupBox>
#include <QPoint>
#include <QString>

#include <array>

#include "app/panels/placement.h"
#include "app/saved_controls.h"
#include "captions/mode_texts.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace zimu::app {

class WindowServices;

// The caption fields as typed, for the send buttons.
struct CaptionFields {
    QString text;                  // the editor's text (LF between lines)
    bool saveAsBoot = false;       // "并保存为开机信息"
    QString autoCloseText;         // Text18: seconds until the caption closes
    int lineSpacingIndex = -1;     // Combo5 (static captions)
    QString horizontalOffsetText;  // Text4
    QString verticalPositionText;  // Text21
    int brightnessIndex = -1;      // Combo26
    int backgroundIndex = -1;      // Combo21
};

// The caption editor `Frame4` of send modes 0-3: the editor `RichTextBox1(0)`, the
// auto-close time, the static caption parameters `Frame7`, and on the window
// beside it the send buttons `Command25(0)` "刷新发送" / `Command25(1)` "追加发送"
// and the boot option `Check5`. Each mode keeps its own text (cached, or loaded
// from "Fszk_Gdd/Gdx/jzd/jzx.TXT").
class CaptionEditorPanel : public QGroupBox {
    Q_OBJECT
  public:
    CaptionEditorPanel(WindowServices& window, QWidget* parent);

    // Start-up: the send buttons' first tops, then the lists' defaults and empty caches.
    void moveSendButtonsToStartTops();
    void applyStartDefaults();
    // The stored scrolling text (or the welcome text) as mode 0's text.
    void restoreScrollText(const QString& text);

    // Panel routines of the send modes; title is the frame's mode caption.
    void showScrollMode(int mode, const QString& title);
    void showStaticMode(int mode, const QString& title);
    // Modes 4-6: the send buttons and the hidden field go.
    void hideForPictureModes();
    void setBootOptionVisible(bool visible);
    // The editor hidden and shown again (events processed), so that it is redrawn.
    void redrawEditor();
    void showEditor();
    // The editor's top-left corner on the window.
    QPoint editorTopLeft() const;

    QString captionText() const;
    // The editor's text as a caption: line breaks CR LF, as sent and saved.
    QString typedCaption() const;
    CaptionFields fields() const;
    // The cached text of mode 0-3 (empty until loaded, typed or sent).
    QString modeText(int mode) const;
    void setModeText(int mode, const QString& text);
    // The texts of this run with their sent flags, saved when the program ends.
    const ModeTexts& modeTexts() const { return modeTexts_; }
    // The box a countdown goes back to when it ends (Text18).
    QLineEdit* autoCloseBox() const { return autoCloseBox_; }

    // Static caption settings, one line each: Combo5, Text4, Text21, Combo26, Combo21.
    SavedControls staticCaptionSettings();

  private:
    // The boot option Check5: the refresh button reads "保存为开机" while it is checked.
    void followBootOption();
    // The send handler of both buttons: false for "刷新发送" / "保存为开机".
    void sendCaption(bool appendButton);
    void applyStaticCaptionSettings(int mode);
    void checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&));
    // Puts a mode's text into the editor without counting it as typed.
    void showText(const QString& text);

    WindowServices& window_;
    const Placement at_;
    // Per-mode caption texts of modes 0-3, empty until loaded or typed.
    ModeTexts modeTexts_;

    QTextEdit* editor_;           // RichTextBox1(0)
    QPushButton* refreshButton_;  // Command25(0) "刷新发送" / "保存为开机"
    QPushButton* appendButton_;   // Command25(1) "追加发送"
    QCheckBox* bootOption_;       // Check5 "并保存为开机信息"
    QCheckBox* boldOption_;       // Check2 "粗体", hidden
    QFrame* upperLine_;           // Line7
    QFrame* middleLine_;          // Line8
    QFrame* lowerLine_;           // Line9
    QLineEdit* autoCloseBox_;     // Text18 "秒后自动关闭"
    // Fields of the caption send that are not part of this window's layout yet.
    QLineEdit* unplacedText10_;       // Text10
    QLineEdit* unplacedText19_;       // Text19
    QComboBox* unplacedList22_;       // Combo22
    QComboBox* unplacedList23_;       // Combo23
    QListWidget* messageList_;        // ListView2
    QGroupBox* staticParamsFrame_;    // Frame7: static caption parameters
    QComboBox* lineSpacingList_;      // Combo5 "行距"
    QLineEdit* horizontalOffsetBox_;  // Text4 "水平偏移"
    QLineEdit* verticalPositionBox_;  // Text21 "垂直位置"
    QComboBox* brightnessList_;       // Combo26 "亮度"
    QComboBox* backgroundList_;       // Combo21 "背景"
};

}  // namespace zimu::app
