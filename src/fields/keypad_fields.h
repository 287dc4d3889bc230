#pragma once

#include <QString>

#include <cstdint>

#include "fields/field_check.h"

namespace zimu {

// The keypad's and the overlay test's number boxes. On every change: empty is
// accepted; not a number gives "输入应为数字", a rounded value at or above the
// box's limit "超过极限值" (title "错误", error icon), and the box is reset.
FieldCheck CheckStepValue(const QString& text);         // "单步数值：" Text28, below 256
FieldCheck CheckOverlayPosition(const QString& text);   // "起始位置：" Text29, below 108
FieldCheck CheckOverlayStartCode(const QString& text);  // "起始代码：" Text30, below 324
FieldCheck CheckOverlayCount(const QString& text);      // "显示个数：" Text31, below 55

// The value when a key sends: empty and non-numbers are refused with
// "输入应为数字", negatives and values at or above the limit with "超过极限值".
FieldValue StepValueForUse(const QString& text);
FieldValue OverlayPositionForUse(const QString& text);
FieldValue OverlayStartCodeForUse(const QString& text);
FieldValue OverlayCountForUse(const QString& text);

// The overlay test's boxes when "发送" is clicked, with their design texts.
struct OverlayTestFieldTexts {
    QString positionText = QStringLiteral("1");
    QString startCodeText = QStringLiteral("0");
    QString countText = QStringLiteral("54");
};
struct OverlayTestValues {
    std::uint8_t position = 1;
    std::uint16_t startCode = 0;
    std::uint8_t count = 54;
};
// Start code, count, position: the first refusal.
FieldsRead<OverlayTestValues> ReadOverlayTestFields(const OverlayTestFieldTexts& texts);

// The style display `Text25` ("S12"): every "S" taken out, the rest read as a
// number (its leading digits; 0 when there are none). And the text for a style.
int StyleFromDisplay(const QString& text);
QString StyleDisplayText(int style);

}  // namespace zimu
