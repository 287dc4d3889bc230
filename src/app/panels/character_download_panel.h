#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "app/panels/placement.h"
#include "app/saved_controls.h"
#include "graphics/caption_picture.h"
#include "graphics/drawing_surface.h"
#include "preview/screen_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QWidget;

namespace zimu::app {

class PictureDownloadPanel;
class WindowServices;

// The text-to-picture panel of send modes 4 and 5: the glyph settings `Frame16`
// (horizontal or vertical writing, font, line spacing, dot size, vertical adjust,
// height increase, bold, boot option), the caption box `RichTextBox4` with its
// mirror `Text13`, the display time `Text15`, "<< 字符下载" `Command31` and
// "字符预览". Its controls sit on the picture frame `Frame12` (it is no widget of
// its own, so the frame keeps them as its children), beyond the frame's edges
// until the menu brings them in. A character download takes the offsets and
// colours of the picture frame and shows its dots in the frame's preview.
class CharacterDownloadPanel : public QObject {
    Q_OBJECT
  public:
    CharacterDownloadPanel(WindowServices& window, PictureDownloadPanel& pictureFrame);

    // Start-up defaults of the lists and the mirror box; fontNames fill the font list.
    void applyStartDefaults(const QStringList& fontNames);

    // Modes 4 and 5: the boot option's caption on two lines; the mirror box takes
    // the caption box's width and text.
    void enterPictureMode();
    // Mode 6: the font list moves to the glyph frame's left edge; the other modes put
    // it back beside its label "字体".
    void moveFontListToFrameEdge();
    void putFontListBack();
    void hideTextStyles();
    QString captionText() const;
    // "显示时间" `Text15`, which the QR/logo downloads read and count down too.
    QLineEdit* displayTimeBox() const { return displayTimeBox_; }
    void setCaptionText(const QString& text);
    void setMirrorText(const QString& text);
    // The text panel moved into the free space beside the picture settings (where
    // the keypad is), and back to its places beyond the frame's edges.
    void bringTextPanelIntoView();
    void putTextPanelBack();
    bool textPanelInView() const { return !textPanelPlaces_.empty(); }

    // The first six lines of "jz_pic_cs.txt": Text12, Combo4, Combo16, Combo15,
    // Combo17, Check4.
    SavedControls glyphSettings();

    // "<< 字符下载" (Command31) and "字符预览"; the menu reaches both.
    void downloadCharacters();
    void previewCharacters();
    // The screen "<< 字符下载" would leave on a device that shows nothing else; nothing
    // when a field or the caption cannot be sent (no message: the preview asks often).
    std::optional<preview::ScreenState> sendScreen() const;

  private:
    void buildTextPanel();
    void buildButtons();
    // "文字横排" and "文字纵排": the typed caption back, or its vertical layout.
    void showHorizontalWriting();
    void showVerticalWriting();
    // The mirror box follows the caption box; the typed text is kept.
    void onCaptionChanged();
    // The glyph settings as they stand, at dotSize dots.
    GlyphSettings typedGlyphs(int dotSize) const;

    WindowServices& window_;
    PictureDownloadPanel& pictureFrame_;
    const Placement at_;
    DrawingSurface surface_;
    // The caption as typed while vertical writing shows its laid-out form.
    QString horizontalText_;
    // Where the text panel's controls lie while it is out of view; empty while in view.
    std::vector<std::pair<QWidget*, QRect>> textPanelPlaces_;
    // Where the font list stands beside its label while mode 6 has moved it.
    std::optional<QPoint> fontListHome_;

    QLabel* timeLabel_;               // "显示时间"
    QLineEdit* displayTimeBox_;       // Text15
    QTextEdit* captionBox_;           // RichTextBox4
    QPlainTextEdit* mirrorBox_;       // Text13
    QGroupBox* textStylesFrame_;      // Frame15, hidden
    QGroupBox* glyphFrame_;           // Frame16
    QRadioButton* horizontalOption_;  // Option5(0) "文字横排"
    QRadioButton* verticalOption_;    // Option5(1) "文字纵排"
    QComboBox* fontList_;             // Combo16 "字体"
    QComboBox* lineSpacingList_;      // Combo4 "行距"
    QLineEdit* dotSizeBox_;           // Text12 "字符点阵"
    QComboBox* verticalAdjustList_;   // Combo15 "字符垂直调整"
    QComboBox* heightIncreaseList_;   // Combo17 "增高"
    QCheckBox* boldOption_;           // Check4 "粗体"
    QCheckBox* bootOption_;           // Check7 "并设为开机"
    QPushButton* downloadButton_;     // Command31 "<< 字符下载"
    QPushButton* previewButton_;      // "字符预览"
};

}  // namespace zimu::app
