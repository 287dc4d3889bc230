#pragma once

#include <QString>

#include "fields/field_check.h"
#include "fields/number_fields.h"
#include "protocol/picture_frames.h"

namespace zimu {

// "显示时间" (`Text15`), checked on every change like the caption display time:
// empty is accepted; not a number gives "定时时间必须为十进制数", more than 60000
// (rounded) "定时时间不能大于60000秒(16.6小时)"; both reset the box to "0".
FieldCheck CheckDisplayTime(const QString& text);
// Its value when the character download sends it: 0 ... 60000 seconds. Empty and
// negative texts are refused with "定时时间必须为十进制数".
FieldValue DisplayTimeForUse(const QString& text);

// "水平偏移" and "垂直位移" when a download sends them, or the field's refusal when
// either is empty, not a number, negative or beyond its limit.
FieldsRead<PicturePlacement> PlacementFromFields(const QString& horizontalOffsetText,
                                                 const QString& verticalPositionText);

// A caption to draw: empty, one blank, one full-width blank or one line break
// alone is refused with "输入信息不能为空" (title "错误", error icon).
std::optional<Refusal> CheckCaptionPresent(const QString& text);

// "灰度调整" as the downloads leave it: an empty field becomes "0".
QString GrayAdjustTextForSending(const QString& text);

// The fields of the "图片下载" panel as the window holds them.
struct PicturePanel {
    QString heightLimitText = QStringLiteral("550");       // "图片限制高度" `Text5`
    QString horizontalOffsetText = QStringLiteral("1");    // "水平偏移" `Text22`
    QString verticalPositionText = QStringLiteral("470");  // "垂直位移" `Text9`
    QString grayAdjustText = QStringLiteral("50");         // "灰度调整" `Text23`
    int colourIndex = 1;  // "图片黑/白" `Combo27`: 0 white, 1 black
};

// How a picture file is fitted and turned into dots: the height limit and the
// gray adjustment of the ink threshold, exactly as typed (0.5 is half a step).
struct PictureFit {
    int heightLimit = 550;
    double grayAdjust = 50;
};
// The height limit and gray adjust (an empty gray field counts as 0), or the refusal.
FieldsRead<PictureFit> ReadPictureFit(const QString& heightLimitText,
                                      const QString& grayAdjustText);

struct PictureValues {
    PictureFit fit;
    PicturePlacement placement;
    int colourIndex = 1;
};
// Every field of the picture download, read as at the moment of sending: the
// placement first, then the height limit and the gray adjust.
FieldsRead<PictureValues> ReadPictureFields(const PicturePanel& panel);

// The number fields the character download reads.
struct CharacterFieldTexts {
    QString dotSizeText = QStringLiteral("32");            // "字符点阵" `Text12`
    QString horizontalOffsetText = QStringLiteral("1");    // "水平偏移" `Text22`
    QString verticalPositionText = QStringLiteral("470");  // "垂直位移" `Text9`
    QString displayTimeText = QStringLiteral("0");         // "显示时间" `Text15`
};
struct CharacterFieldValues {
    int dotSize = 32;
    PicturePlacement placement;
    int displayTime = 0;
};
// The placement first, then the dot size and the display time.
FieldsRead<CharacterFieldValues> ReadCharacterFields(const CharacterFieldTexts& texts);

}  // namespace zimu
