/*
 * Checks and converts the "显示时间" and placement fields for the downloads. CheckDisplayTime is the
 * check on every change: it accepts empty text and resets a bad box to "0". DisplayTimeForUse is
 * the stricter conversion used when sending. Both round with std::nearbyint before comparing
 * against 60000, so 60000.4 passes and 60000.6 fails in the default rounding mode.
 * PlacementFromFields stops at the first field that is refused.
 */
#include "graphics/download_fields.h"

#include <cmath>

namespace zimu {

namespace {

const QString kDisplayTimeNotANumber = QStringLiteral("定时时间必须为十进制数");
const QString kDisplayTimeTooLong = QStringLiteral("定时时间不能大于60000秒(16.6小时)");
constexpr double kMaxDisplayTime = 60000;

}  // namespace

Refusal FieldRefusal(const QString& message) {
    return {message, QStringLiteral("错误"), Operator::Icon::Error};
}

FieldCheck CheckDisplayTime(const QString& text) {
    FieldCheck check;
    check.correctedText = text;
    if (text.isEmpty()) {
        return check;
    }
    const std::optional<double> value = ParseFieldNumber(text);
    // A negative number passes this per-change check; only DisplayTimeForUse refuses it.
    if (value && std::nearbyint(*value) <= kMaxDisplayTime) {
        return check;
    }
    check.accepted = false;
    // A parsed value reaching here was too large; no parsed value means the text was not a number.
    check.message = value ? kDisplayTimeTooLong : kDisplayTimeNotANumber;
    check.title = QStringLiteral("错误");
    check.icon = Operator::Icon::Error;
    check.correctedText = QStringLiteral("0");
    return check;
}

FieldValue DisplayTimeForUse(const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    // Negative means rounding below 0: -0.6 rounds to -1 and is refused, while -0.4 rounds to
    // -0.0, which is not below 0, and is used as 0.
    if (!value || std::nearbyint(*value) < 0) {
        return {std::nullopt, kDisplayTimeNotANumber};
    }
    if (std::nearbyint(*value) > kMaxDisplayTime) {
        return {std::nullopt, kDisplayTimeTooLong};
    }
    return {static_cast<int>(std::nearbyint(*value)), QString()};
}

PlacementForUse PlacementFromFields(const QString& horizontalOffsetText,
                                    const QString& verticalPositionText) {
    PlacementForUse result;
    const FieldValue offset = HorizontalOffsetForUse(horizontalOffsetText);
    // The horizontal offset is checked first, so its message wins when both fields fail.
    if (!offset.value) {
        result.refusal = FieldRefusal(offset.message);
        return result;
    }
    const FieldValue position = VerticalPositionForUse(verticalPositionText);
    if (!position.value) {
        result.refusal = FieldRefusal(position.message);
        return result;
    }
    result.placement = PicturePlacement{*offset.value, *position.value};
    return result;
}

QString GrayAdjustTextForSending(const QString& text) {
    // Only truly empty text is replaced; any other text, blanks included, passes through
    // unchanged.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

}  // namespace zimu
