#pragma once

#include <QString>

#include <optional>

#include "graphics/download_preparation.h"
#include "graphics/field_checks.h"
#include "graphics/picture_header.h"
#include "link/targets.h"

namespace zimu {

// "显示时间" (`Text15`), checked on every change like the caption display time:
// empty is accepted; not a number gives "定时时间必须为十进制数", more than 60000
// (rounded) "定时时间不能大于60000秒(16.6小时)"; both reset the box to "0".
FieldCheck CheckDisplayTime(const QString& text);
// Its value when the character download sends it: 0 ... 60000 seconds. Empty and
// negative texts are refused with "定时时间必须为十进制数".
FieldValue DisplayTimeForUse(const QString& text);

// "水平偏移" and "垂直位移" when a download sends them, or the refusal (the field's
// message, title "错误", error icon) when either is empty, not a number, negative
// or beyond its limit.
struct PlacementForUse {
    std::optional<PicturePlacement> placement;
    std::optional<Refusal> refusal;
};
PlacementForUse PlacementFromFields(const QString& horizontalOffsetText,
                                    const QString& verticalPositionText);

// A field's refusal as a box: the message, title "错误", error icon.
Refusal FieldRefusal(const QString& message);

// "灰度调整" as the downloads leave it: an empty field becomes "0".
QString GrayAdjustTextForSending(const QString& text);

}  // namespace zimu
