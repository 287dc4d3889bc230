#include "fields/caption_fields.h"

#include <cmath>
#include <optional>

#include "fields/download_fields.h"
#include "fields/number_fields.h"

namespace zimu {

namespace {

const QString kNotANumber = QStringLiteral("输入应为数字");
const QString kOffsetTooLarge = QStringLiteral("超过极限值");
const QString kPositionTooLarge =
    QStringLiteral("Pal制式时，垂直位置的取值范围最大值为620，Ntsc制式时，取值范围最大值为520");

// A box with a limit on its rounded value, its messages and reset texts.
struct LimitedBox {
    int limit;
    QString tooLarge;
    QString resetWhenTooLarge;
    QString resetWhenNotANumber;
};

const LimitedBox kOffsetBox{860, kOffsetTooLarge, QStringLiteral("800"), QStringLiteral("3")};
const LimitedBox kPositionBox{620, kPositionTooLarge, QStringLiteral("70"), QStringLiteral("70")};

FieldCheck checkBox(const LimitedBox& box, const QString& text) {
    if (text.isEmpty()) {
        return acceptedField(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return refusedField(kNotANumber, box.resetWhenNotANumber);
    }
    if (std::nearbyint(*value) > box.limit) {
        return refusedField(box.tooLarge, box.resetWhenTooLarge);
    }
    return acceptedField(text);
}

FieldValue boxForUse(const LimitedBox& box, const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return {std::nullopt, kNotANumber};
    }
    const double rounded = std::nearbyint(*value);
    if (rounded > box.limit || rounded < 0) {
        return {std::nullopt, box.tooLarge};
    }
    return {static_cast<int>(rounded), QString()};
}

}  // namespace

FieldCheck CheckCaptionDisplayTime(const QString& text) {
    return CheckDisplayTime(text);
}

FieldValue CaptionDisplayTimeForUse(const QString& text) {
    return DisplayTimeForUse(text.isEmpty() ? QStringLiteral("0") : text);
}

FieldCheck CheckStaticHorizontalOffset(const QString& text) {
    return checkBox(kOffsetBox, text);
}

FieldValue StaticHorizontalOffsetForUse(const QString& text) {
    return boxForUse(kOffsetBox, text);
}

FieldCheck CheckStaticVerticalPosition(const QString& text) {
    return checkBox(kPositionBox, text);
}

FieldValue StaticVerticalPositionForUse(const QString& text) {
    return boxForUse(kPositionBox, text);
}

FieldsRead<StaticCaptionFieldValues> readStaticCaptionFields(const StaticCaptionFieldTexts& texts) {
    StaticCaptionFieldValues values;
    const FieldValue time = CaptionDisplayTimeForUse(texts.displayTimeText);
    const FieldValue offset = StaticHorizontalOffsetForUse(texts.horizontalOffsetText);
    const FieldValue position = StaticVerticalPositionForUse(texts.verticalPositionText);
    for (const FieldValue* field : {&time, &offset, &position}) {
        if (!field->value) {
            return {std::nullopt, fieldRefusal(field->message)};
        }
    }
    return {StaticCaptionFieldValues{*offset.value, *position.value, *time.value}, std::nullopt};
}

}  // namespace zimu
