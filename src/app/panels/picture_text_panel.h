#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

#include "app/panels/placement.h"
#include "app/saved_controls.h"
#include "graphics/caption_picture.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace zimu::app {

class WindowServices;

// The static picture and text editor `Frame12` of send modes 4 and 5: the picture
// panel ("图片下载", preview, black/white, offsets, height limit, gray adjustment),
// and the text-to-picture panel (glyph settings `Frame16`, caption box
// `RichTextBox4` with its mirror `Text13`, display time `Text15`, "<< 字符下载",
// "字符预览"), which lies beyond the frame's edges until the menu brings it in.
class PictureTextPanel : public QGroupBox {
    Q_OBJECT
  public:
    PictureTextPanel(WindowServices& window, QWidget* parent);

    // Start-up defaults of the lists and boxes; fontNames fill the font list.
    void applyStartDefaults(const QStringList& fontNames);

    // Modes 4 and 5: the frame shown, the mirror box takes the caption box's width and text.
    void enterPictureMode();
    // Mode 6: the font list moves to the glyph frame's left edge.
    void moveFontListToFrameEdge();
    void hideTextStyles();
    QString captionText() const;
    void setCaptionText(const QString& text);
    void setMirrorText(const QString& text);
    // The text panel moved into the free space beside the picture panel (where the
    // keypad is), and back to its places beyond the frame's edges.
    void bringTextPanelIntoView();
    void putTextPanelBack();

    // "jz_pic_cs.txt": Text12, Combo4, Combo16, Combo15, Combo17, Check4, Text22,
    // Text9, Combo13, Text23, Combo27.
    SavedControls pictureSettings();

    // Handlers, named after their controls.
    void Command30_Click();  // "图片下载"
    void Command31_Click();  // "<< 字符下载"
    void Command14_Click();  // "修改并保存显示参数"
    // "显示时间" `Text15`, which the QR/logo downloads read and count down too.
    QLineEdit* displayTimeBox() const { return Text15; }
    void previewPicture();
    void previewCharacters();
    void Option5_Click(int index);
    void RichTextBox4_Change();

  private:
    // Where the text panel's controls lie while it is out of view; empty while in view.
    std::vector<std::pair<QWidget*, QRect>> textPanelPlaces_;
    void buildPicturePanel();
    void buildTextPanel();
    void buildDownloadButtons();
    void showPreview(const DotMatrix& dots, bool characters);
    void putBackDownload(const DownloadResult& result);
    void putBackGrayAdjust();
    // The text panel's glyph settings as they stand, at dotSize dots.
    GlyphSettings typedGlyphs(int dotSize) const;

    WindowServices& window_;
    const Placement at_;
    DrawingSurface surface_;
    // The caption as typed while vertical writing shows its laid-out form.
    QString horizontalText_;

    QGroupBox* picturePanel;  // "图片下载（仅限样式0）"
    QComboBox* Combo27;
    QLineEdit* Text22;
    QLineEdit* Text9;
    QLineEdit* Text5;
    QLineEdit* Text23;
    QComboBox* Combo13;
    QLabel* Label37;
    QLabel* timeLabel_;  // "显示时间"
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
    QPushButton* displayParamsButton_;     // Command14 "修改并保存显示参数"
    QPushButton* previewPictureButton;     // "预览"
    QPushButton* previewCharactersButton;  // "字符预览"
    QLabel* previewLabel;                  // the packed dots as the device shows them
};

}  // namespace zimu::app
