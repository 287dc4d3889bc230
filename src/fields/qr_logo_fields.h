#pragma once

#include <QString>

#include "fields/field_check.h"
#include "protocol/picture_frames.h"

namespace zimu {

// The QR code and logo panel "二维码/台标" (`Frame8`): its checks on every change and
// its values when "生成二维码并下载", "台标图片下载" or "单独修改以上参数" is pressed.

// On every change (an empty text is accepted; messages with title "错误", error icon).
FieldCheck CheckLogoHorizontalOffset(const QString& text);  // "水平偏移" Text14(0): below 861
FieldCheck CheckLogoVerticalOffset(const QString& text);    // "垂直偏移" Text14(1): below 621
FieldCheck CheckQrPictureHeight(const QString& text);  // "图片高度" Text24(0): v x v < 96257
FieldCheck CheckQrGrayThreshold(const QString& text);  // "灰度阀值" Text24(1): -650 ... 650
FieldCheck CheckQrTextSize(const QString& text);       // "文字大小" Text7: -650 ... 650

// "水平偏移" and "垂直偏移" when they are sent: whole numbers 0-860 and 0-620; an
// empty or non-numeric text gives "输入应为数字", a negative or too large one "超过极限值".
FieldsRead<PicturePlacement> LogoPlacementFromFields(const QString& horizontalOffsetText,
                                                     const QString& verticalOffsetText);

// The panel's fields as the window holds them (and the static editor's "显示时间").
struct QrLogoPanelTexts {
    QString horizontalOffsetText = QStringLiteral("720");  // Text14(0)
    QString verticalOffsetText = QStringLiteral("470");    // Text14(1)
    QString intervalText = QStringLiteral("0");            // "隔" Text24(2)
    QString showText = QStringLiteral("20");             // "秒显示" ... "秒二维码" Text24(3)
    QString pictureHeightText = QStringLiteral("96");    // "图片高度" Text24(0)
    QString grayThresholdText = QStringLiteral("650");   // "灰度阀值" Text24(1)
    QString textSizeText = QStringLiteral("16");         // "文字大小" Text7
    QString displayTimeText = QStringLiteral("0");       // "显示时间" Text15
    QString titleText = QStringLiteral("扫描服务指南");  // Text26
    int backgroundIndex = 7;                             // "图片背景" Combo11
    int brightnessIndex = 4;                             // "图片亮度" Combo10
};

struct QrLogoValues {
    PicturePlacement placement{720, 470};
    int pictureHeight = 96;
    double grayThreshold = 650;
    int textSize = 16;  // used only for a title above a QR code
    int displayTime = 0;
    int intervalSeconds = 0;
    int showSeconds = 20;
    int backgroundIndex = 7;
    int brightnessIndex = 4;
};

// What a download reads: the offsets, "图片高度" (a whole number of at least 1 with
// v x v below 96257), "灰度阀值" (a number -650 ... 650; empty or a lone sign counts
// as 0, and the window then shows "0" in it, as "灰度调整"), the two timing fields
// (whole numbers 0-65535), "显示时间" (0-60000) and, when a title is drawn above
// a QR code (withTitle and a title text), "文字大小" above 0. The first field that
// cannot be sent gives its message.
FieldsRead<QrLogoValues> ReadQrLogoFields(const QrLogoPanelTexts& texts, bool withTitle);

// The messages of the refusals at sending time that the checks on change do not give.
inline constexpr char16_t kTimingNotWhole[] = u"输入应为0～65535之间的整数";
inline constexpr char16_t kTextSizeNotPositive[] = u"文字大小必须大于0";

}  // namespace zimu
