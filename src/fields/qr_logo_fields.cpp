/*
 * Checks the QR-code and logo panel's boxes on each change and reads them all when the panel
 * sends. The offsets and picture height use exclusive limits and are compared both as typed and
 * after rounding. The gray threshold and display time reuse the picture and download rules.
 * ReadQrLogoFields walks the boxes in a fixed order and returns the first refusal, and it reads
 * the text size only when a title is sent.
 */
#include "fields/qr_logo_fields.h"

#include <QRegularExpression>

#include <cmath>

#include "fields/download_fields.h"
#include "fields/number_fields.h"

namespace zimu {

namespace {

const QString kNotANumber = QStringLiteral("输入应为数字");
const QString kLimitExceeded = QStringLiteral("超过极限值");
const QString kHeightTooBig =
    QStringLiteral("字符原形最大点阵不能超过310*310，最大像素不能超过96256");

// Exclusive limits: horizontal values below 861 and vertical values below 621 pass.
constexpr double kHorizontalBelow = 861;
constexpr double kVerticalBelow = 621;
// A height passes while its square stays below this: 310 (96100) passes, and 311 (96721) does not.
constexpr double kHeightAreaBelow = 96257;
constexpr int kMaxTiming = 65535;

// Accepted below limit; a text that is no number or too large resets the box.
FieldCheck CheckBelow(const QString& text, double limit, const QString& resetNotANumber,
                      const QString& resetTooLarge) {
    if (text.isEmpty()) {
        return AcceptedField(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedField(kNotANumber, resetNotANumber);
    }
    if (*value >= limit) {
        return RefusedField(kLimitExceeded, resetTooLarge);
    }
    return AcceptedField(text);
}

// An offset as sent: a number from 0 up to below limit, rounded to a whole dot.
FieldValue OffsetForUse(const QString& text, double limit) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return {std::nullopt, kNotANumber};
    }
    const double rounded = std::nearbyint(*value);
    // With default rounding, 860.5 rounds to 860 and is sent. 860.6 rounds to 861 and is refused,
    // and -0.4 is refused although it rounds to 0.
    if (*value >= limit || rounded >= limit || *value < 0) {
        return {std::nullopt, kLimitExceeded};
    }
    return {static_cast<int>(rounded), QString()};
}

FieldValue HeightForUse(const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return {std::nullopt, kNotANumber};
    }
    const double rounded = std::nearbyint(*value);
    if (*value * *value >= kHeightAreaBelow || rounded * rounded >= kHeightAreaBelow) {
        return {std::nullopt, kHeightTooBig};
    }
    // "0.4" and "-5" pass the area test (0.16 and 25) but round below 1, so they are refused here.
    if (rounded < 1) {
        return {std::nullopt, kLimitExceeded};
    }
    return {static_cast<int>(rounded), QString()};
}

// "隔" N "秒显示" M "秒二维码": two bytes each on the wire, so whole seconds 0-65535.
FieldValue TimingForUse(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^\\+?[0-9]+$"));
    // Only digits with an optional plus are accepted, so "1.0" and "-1" are refused.
    if (!whole.match(text).hasMatch()) {
        return {std::nullopt, QString::fromUtf16(kTimingNotWhole)};
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // A digit string too long for qlonglong fails the conversion and gets the same message.
    // "65536" is refused, and "+00065535" gives 65535.
    if (!ok || value > kMaxTiming) {
        return {std::nullopt, QString::fromUtf16(kTimingNotWhole)};
    }
    return {static_cast<int>(value), QString()};
}

FieldsRead<QrLogoValues> RefusedRead(const QString& message) {
    return {std::nullopt, FieldRefusal(message)};
}

}  // namespace

FieldCheck CheckLogoHorizontalOffset(const QString& text) {
    // A text that is not a number resets the box to "3", and one too large resets it to "800".
    return CheckBelow(text, kHorizontalBelow, QStringLiteral("3"), QStringLiteral("800"));
}

FieldCheck CheckLogoVerticalOffset(const QString& text) {
    return CheckBelow(text, kVerticalBelow, QStringLiteral("100"), QStringLiteral("500"));
}

FieldCheck CheckQrPictureHeight(const QString& text) {
    if (text.isEmpty()) {
        return AcceptedField(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedField(kNotANumber, QStringLiteral("32"));
    }
    // Only the area is checked here: no lower limit and no rounding, and the box resets to "32".
    if (*value * *value >= kHeightAreaBelow) {
        return RefusedField(kHeightTooBig, QStringLiteral("32"));
    }
    return AcceptedField(text);
}

FieldCheck CheckQrGrayThreshold(const QString& text) {
    // The gray threshold and the text size both follow the gray adjust rules: -650 to 650, with
    // partial entries such as "-" allowed to stand.
    return CheckGrayAdjust(text);
}

FieldCheck CheckQrTextSize(const QString& text) {
    return CheckGrayAdjust(text);
}

FieldsRead<PicturePlacement> LogoPlacementFromFields(const QString& horizontalOffsetText,
                                                     const QString& verticalOffsetText) {
    // The horizontal offset is read first, so its message wins when both are bad.
    const FieldValue x = OffsetForUse(horizontalOffsetText, kHorizontalBelow);
    if (!x.value) {
        return {std::nullopt, FieldRefusal(x.message)};
    }
    const FieldValue y = OffsetForUse(verticalOffsetText, kVerticalBelow);
    if (!y.value) {
        return {std::nullopt, FieldRefusal(y.message)};
    }
    return {PicturePlacement{*x.value, *y.value}, std::nullopt};
}

FieldsRead<QrLogoValues> ReadQrLogoFields(const QrLogoPanelTexts& texts, bool withTitle) {
    // Starts from defaults, so a text size that is not read keeps the QrLogoValues default.
    QrLogoValues values;
    const FieldsRead<PicturePlacement> placement =
        LogoPlacementFromFields(texts.horizontalOffsetText, texts.verticalOffsetText);
    if (!placement.values) {
        return {std::nullopt, placement.refusal};
    }
    values.placement = *placement.values;

    const FieldValue height = HeightForUse(texts.pictureHeightText);
    if (!height.value) {
        return RefusedRead(height.message);
    }
    values.pictureHeight = *height.value;

    // As the picture panel's "灰度调整": an empty field (or a lone sign) counts as 0;
    // the threshold takes the typed value itself, fraction included.
    const FieldValue gray = GrayAdjustForUse(GrayAdjustTextForSending(texts.grayThresholdText));
    if (!gray.value) {
        return RefusedRead(gray.message);
    }
    // The typed fraction is kept, as in the picture fit. An empty box or a lone sign gives 0.0.
    values.grayThreshold = ParseFieldNumber(texts.grayThresholdText).value_or(0.0);

    // Without a title, or with an empty one, the text-size box is not read, so a bad entry there
    // does not stop the send.
    if (withTitle && !texts.titleText.isEmpty()) {
        const std::optional<double> size = ParseFieldNumber(texts.textSizeText);
        if (!size) {
            return RefusedRead(QStringLiteral("输入应为-650～650之间的十进制数字"));
        }
        if (*size < -650 || *size > 650) {
            return RefusedRead(QStringLiteral("数值应在-650～650之间"));
        }
        // "0.4" passes the range test but rounds to 0 and is refused, while "0.6" is sent as 1.
        if (std::nearbyint(*size) < 1) {
            return RefusedRead(QString::fromUtf16(kTextSizeNotPositive));
        }
        values.textSize = static_cast<int>(std::nearbyint(*size));
    }

    // The interval is checked before the show time. Both refuse with the same message.
    const FieldValue interval = TimingForUse(texts.intervalText);
    if (!interval.value) {
        return RefusedRead(interval.message);
    }
    values.intervalSeconds = *interval.value;
    const FieldValue show = TimingForUse(texts.showText);
    if (!show.value) {
        return RefusedRead(show.message);
    }
    values.showSeconds = *show.value;

    // The same 0 to 60000 box as the character download's display time.
    const FieldValue displayTime = DisplayTimeForUse(texts.displayTimeText);
    if (!displayTime.value) {
        return RefusedRead(displayTime.message);
    }
    values.displayTime = *displayTime.value;
    // The list indices are copied without a range check.
    values.backgroundIndex = texts.backgroundIndex;
    values.brightnessIndex = texts.brightnessIndex;
    return {values, std::nullopt};
}

}  // namespace zimu
