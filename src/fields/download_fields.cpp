/*
 * Turns the download panels' box texts into the whole numbers a picture or character download
 * sends, or into the refusal that stops it. Each reader calls the per-field ForUse functions in a
 * fixed order and returns at the first field without a value, so only that field's message reaches
 * the operator. The picture reader combines PlacementFromFields and ReadPictureFit, and the
 * character reader reuses the same placement step before the dot size and the display time.
 */
#include "fields/download_fields.h"

namespace zimu {

namespace {

const QString kDisplayTimeNotANumber = QStringLiteral("定时时间必须为十进制数");
const QString kDisplayTimeTooLong = QStringLiteral("定时时间不能大于60000秒(16.6小时)");
// 0 ... 60000 seconds; no number and (when sending) one below 0 have one message.
const BoundedBox kDisplayTimeBox{60000,
                                 kDisplayTimeTooLong,
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 kDisplayTimeNotANumber,
                                 kDisplayTimeNotANumber};

// Wraps a ForUse message as a field refusal with title "错误" and the error icon, and leaves the
// values empty.
template <typename Values>
FieldsRead<Values> RefusedRead(const QString& message) {
    return {std::nullopt, FieldRefusal(message)};
}

}  // namespace

FieldCheck CheckDisplayTime(const QString& text) {
    return CheckBoundedBox(kDisplayTimeBox, text);
}

FieldValue DisplayTimeForUse(const QString& text) {
    return BoundedBoxForUse(kDisplayTimeBox, text);
}

// The offset is read first, so when both boxes are bad the offset's message wins: "900" with "abc"
// gives "超过极限值".
FieldsRead<PicturePlacement> PlacementFromFields(const QString& horizontalOffsetText,
                                                 const QString& verticalPositionText) {
    const FieldValue offset = HorizontalOffsetForUse(horizontalOffsetText);
    if (!offset.value) {
        return RefusedRead<PicturePlacement>(offset.message);
    }
    const FieldValue position = VerticalPositionForUse(verticalPositionText);
    if (!position.value) {
        return RefusedRead<PicturePlacement>(position.message);
    }
    return {PicturePlacement{*offset.value, *position.value}, std::nullopt};
}

std::optional<Refusal> CheckCaptionPresent(const QString& text) {
    // The comparison is exact, so two blanks, or a blank followed by a line break, are not refused
    // here.
    if (text.isEmpty() || text == u" " || text == u"\u3000" || text == u"\r\n" || text == u"\n") {
        return FieldRefusal(QStringLiteral("输入信息不能为空"));
    }
    return std::nullopt;
}

QString GrayAdjustTextForSending(const QString& text) {
    // Only an empty text changes. A lone "-" is passed on as typed, and GrayAdjustForUse takes it
    // as 0.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

FieldsRead<PictureFit> ReadPictureFit(const QString& heightLimitText,
                                      const QString& grayAdjustText) {
    const FieldValue heightLimit = HeightLimitForUse(heightLimitText);
    if (!heightLimit.value) {
        return RefusedRead<PictureFit>(heightLimit.message);
    }
    const FieldValue grayAdjust = GrayAdjustForUse(GrayAdjustTextForSending(grayAdjustText));
    if (!grayAdjust.value) {
        return RefusedRead<PictureFit>(grayAdjust.message);
    }
    // The check above rounds; the threshold takes the typed value itself.
    const double exactGray = ParseFieldNumber(grayAdjustText).value_or(0.0);
    // "50.4" gives a fit of {550, 50.4}. A lone "-" does not parse, so value_or also yields 0.0
    // here.
    return {PictureFit{*heightLimit.value, exactGray}, std::nullopt};
}

FieldsRead<PictureValues> ReadPictureFields(const PicturePanel& panel) {
    const auto placement =
        PlacementFromFields(panel.horizontalOffsetText, panel.verticalPositionText);
    if (!placement.values) {
        // The placement's refusal is already a FieldRefusal, so it is passed on as it stands.
        return {std::nullopt, placement.refusal};
    }
    const auto fit = ReadPictureFit(panel.heightLimitText, panel.grayAdjustText);
    if (!fit.values) {
        return {std::nullopt, fit.refusal};
    }
    // The colour index is copied without a range check.
    return {PictureValues{*fit.values, *placement.values, panel.colourIndex}, std::nullopt};
}

FieldsRead<CharacterFieldValues> ReadCharacterFields(const CharacterFieldTexts& texts) {
    const auto placement =
        PlacementFromFields(texts.horizontalOffsetText, texts.verticalPositionText);
    if (!placement.values) {
        return {std::nullopt, placement.refusal};
    }
    const FieldValue dotSize = DotSizeForUse(texts.dotSizeText);
    if (!dotSize.value) {
        return RefusedRead<CharacterFieldValues>(dotSize.message);
    }
    // Display time comes last. "60000.4" rounds to 60000 and passes, while "-1" is refused with
    // "定时时间必须为十进制数".
    const FieldValue displayTime = DisplayTimeForUse(texts.displayTimeText);
    if (!displayTime.value) {
        return RefusedRead<CharacterFieldValues>(displayTime.message);
    }
    return {CharacterFieldValues{*dotSize.value, *placement.values, *displayTime.value},
            std::nullopt};
}

}  // namespace zimu
