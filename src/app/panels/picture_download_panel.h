#pragma once

#include <QGroupBox>
#include <QString>

#include "app/panels/placement.h"
#include "app/saved_controls.h"
#include "graphics/download_result.h"
#include "graphics/drawing_surface.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zimu::app {

class WindowServices;

// The static picture editor `Frame12` of send modes 4 and 5: the picture settings
// "图片下载（仅限样式0）" (black/white, offsets, height limit, gray adjustment), the
// size line `Label37`, "图片下载" `Command30`, "预览" and the preview under them.
// The text panel (CharacterDownloadPanel) and the keypad sit on this frame too; the
// text panel places its characters with this frame's offsets and colours and shows
// them in its preview.
class PictureDownloadPanel : public QGroupBox {
    Q_OBJECT
  public:
    PictureDownloadPanel(WindowServices& window, QWidget* parent);

    // Start-up defaults of the colour and background lists.
    void applyStartDefaults();

    // The last five lines of "jz_pic_cs.txt": Text22, Text9, Combo13, Text23, Combo27.
    SavedControls placementSettings();

    // "图片下载" (Command30): the fields read, a picture file chosen and sent.
    void downloadPicture();
    // "修改并保存显示参数" (Command14): the offsets and look sent alone with 0x8B.
    void sendDisplayParams();

    // What the character download takes from this frame.
    QString horizontalOffsetText() const;
    QString verticalPositionText() const;
    int blackWhiteIndex() const;
    int backgroundIndex() const;
    // The gray adjustment as it will be sent, put back into its box.
    void putBackGrayAdjust();
    // The size line a download returned, shown under the settings.
    void putBackDownload(const DownloadResult& result);
    // Label37 shows line ("图片宽度：W  图片高度：H").
    void showSizeLine(const QString& line);
    // The packed dots as the device paints them; empty dots hide the preview.
    void showPreview(const DotMatrix& dots, bool characters);

  private:
    void buildPictureSettings();
    void buildDownloadButtons();
    // "预览": a picture file prepared as a download would, without sending.
    void previewPicture();

    WindowServices& window_;
    const Placement at_;
    DrawingSurface surface_;

    QGroupBox* pictureSettingsFrame_;   // "picturePanel": "图片下载（仅限样式0）"
    QComboBox* blackWhiteList_;         // Combo27 "图片黑/白"
    QLineEdit* horizontalOffsetBox_;    // Text22 "水平偏移"
    QLineEdit* verticalPositionBox_;    // Text9 "垂直位移"
    QLineEdit* heightLimitBox_;         // Text5 "图片限制高度"
    QLineEdit* grayAdjustBox_;          // Text23 "灰度调整"
    QComboBox* backgroundList_;         // Combo13, hidden: the characters' background
    QLabel* sizeLine_;                  // Label37
    QPushButton* downloadButton_;       // Command30 "图片下载"
    QPushButton* previewButton_;        // "预览"
    QPushButton* displayParamsButton_;  // Command14 "修改并保存显示参数"
    QLabel* preview_;                   // the packed dots as the device shows them
};

}  // namespace zimu::app
