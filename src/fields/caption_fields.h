#pragma once

#include <QString>

#include "fields/field_check.h"

namespace zimu {

// The number boxes of the caption panel. On every change: empty is accepted; a
// number whose rounded value is within the limit is accepted; otherwise the
// message (title "错误", error icon) and the box's reset value.

// "秒后自动关闭" (`Text18`), the captions' display time, checked and read like
// "显示时间" (`Text15`): above 60000 "定时时间不能大于60000秒(16.6小时)", not a
// number "定时时间必须为十进制数", both reset to "0".
FieldCheck CheckCaptionDisplayTime(const QString& text);
// When a caption is sent: an empty box counts as "0" (the window writes "0" into
// it); negative and non-numbers are refused with "定时时间必须为十进制数".
FieldValue CaptionDisplayTimeForUse(const QString& text);

// "水平偏移" (`Text4`): above 860 "超过极限值" and reset to "800", not a number
// "输入应为数字" and reset to "3".
FieldCheck CheckStaticHorizontalOffset(const QString& text);
// 0 ... 860 when sent: empty, negative and beyond the limit are refused with the
// box's own messages.
FieldValue StaticHorizontalOffsetForUse(const QString& text);

// "垂直位置" (`Text21`): above 620 "Pal制式时，垂直位置的取值范围最大值为620，Ntsc制式
// 时，取值范围最大值为520", not a number "输入应为数字"; both reset to "70".
FieldCheck CheckStaticVerticalPosition(const QString& text);
// 0 ... 620 when sent.
FieldValue StaticVerticalPositionForUse(const QString& text);

// The boxes a static caption reads when it is sent, with the panel's initial texts.
struct StaticCaptionFieldTexts {
    QString horizontalOffsetText = QStringLiteral("5");
    QString verticalPositionText = QStringLiteral("150");
    QString displayTimeText = QStringLiteral("0");
};
struct StaticCaptionFieldValues {
    int horizontalOffset = 5;
    int verticalPosition = 150;
    int displayTime = 0;
};
// The display time first, then the offset and the position: the first refusal.
FieldsRead<StaticCaptionFieldValues> ReadStaticCaptionFields(const StaticCaptionFieldTexts& texts);

}  // namespace zimu
