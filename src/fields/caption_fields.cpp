/*
 * Checks and reads the static-caption boxes: display time, horizontal offset and vertical
 * position. Each check passes its box to the shared display-time or bounded-box helpers, with one
 * BoundedBox table per box. ReadStaticCaptionFields collects the three values into one result, or
 * returns the first refusal.
 */
#include "fields/caption_fields.h"

#include <optional>

#include "fields/download_fields.h"
#include "fields/number_fields.h"

namespace zimu {

namespace {

const QString kOffsetTooLarge = QStringLiteral("超过极限值");
const QString kPositionTooLarge =
    QStringLiteral("Pal制式时，垂直位置的取值范围最大值为620，Ntsc制式时，取值范围最大值为520");

const BoundedBox kOffsetBox{860, kOffsetTooLarge, QStringLiteral("3"), QStringLiteral("800")};
const BoundedBox kPositionBox{620, kPositionTooLarge, QStringLiteral("70"), QStringLiteral("70")};

}  // namespace

FieldCheck CheckCaptionDisplayTime(const QString& text) {
    return CheckDisplayTime(text);
}

FieldValue CaptionDisplayTimeForUse(const QString& text) {
    // An empty display time is read as "0" at use, while CheckCaptionDisplayTime passes the empty
    // text on unchanged.
    return DisplayTimeForUse(text.isEmpty() ? QStringLiteral("0") : text);
}

FieldCheck CheckStaticHorizontalOffset(const QString& text) {
    return CheckBoundedBox(kOffsetBox, text);
}

FieldValue StaticHorizontalOffsetForUse(const QString& text) {
    return BoundedBoxForUse(kOffsetBox, text);
}

FieldCheck CheckStaticVerticalPosition(const QString& text) {
    return CheckBoundedBox(kPositionBox, text);
}

FieldValue StaticVerticalPositionForUse(const QString& text) {
    return BoundedBoxForUse(kPositionBox, text);
}

FieldsRead<StaticCaptionFieldValues> ReadStaticCaptionFields(const StaticCaptionFieldTexts& texts) {
    const FieldValue time = CaptionDisplayTimeForUse(texts.displayTimeText);
    const FieldValue offset = StaticHorizontalOffsetForUse(texts.horizontalOffsetText);
    const FieldValue position = StaticVerticalPositionForUse(texts.verticalPositionText);
    // The fields are tested in the order time, offset, position, so the refusal returned is the
    // first one that fails, even when later fields fail too.
    for (const FieldValue* field : {&time, &offset, &position}) {
        if (!field->value) {
            return {std::nullopt, FieldRefusal(field->message)};
        }
    }
    // The result is built in the order offset, position, time, which differs from the order in
    // which the fields are read.
    return {StaticCaptionFieldValues{*offset.value, *position.value, *time.value}, std::nullopt};
}

}  // namespace zimu
