#include "fields/number_fields.h"

#include <QRegularExpression>

#include <cmath>

namespace zimu {

namespace {

const QString kNotANumber = QStringLiteral("输入应为数字");
const QString kLimitExceeded = QStringLiteral("超过极限值");
const QString kDotSizeTooBig =
    QStringLiteral("字符原形最大点阵不能超过512*512，最大像素不能超过265216");
const QString kVerticalTooBig =
    QStringLiteral("Pal制式取值范围最大值为620，Ntsc制式取值范围最大值为520");
const QString kGrayNotANumber = QStringLiteral("输入应为-650～650之间的十进制数字");
const QString kGrayOutOfRange = QStringLiteral("数值应在-650～650之间");

constexpr double kMaxDotArea = 265216;
constexpr double kMaxHeightLimit = 550;
constexpr double kMaxHorizontalOffset = 860;
constexpr double kMaxVerticalPosition = 620;
constexpr double kGrayLimit = 650;

bool GrayInRange(double value) {
    return value >= -kGrayLimit && value <= kGrayLimit;
}

bool IsLoneSign(const QString& text) {
    return text == u"+" || text == u"-";
}

// While the operator types, "-" alone or a sign or digit in front of a valid
// value is let through; the field is judged again on the next keystroke.
bool IsPartialGrayEntry(const QString& text) {
    if (IsLoneSign(text)) {
        return true;
    }
    const QChar first = text.front();
    if (first != u'+' && first != u'-' && !(first >= u'0' && first <= u'9')) {
        return false;
    }
    const std::optional<double> rest = ParseFieldNumber(text.mid(1));
    return rest && GrayInRange(*rest);
}

FieldCheck Acceptance(const QString& text) {
    return AcceptedField(text);
}

FieldCheck RefusedCheck(const QString& message, const QString& correctedText) {
    return RefusedField(message, correctedText);
}

FieldValue Refused(const QString& message) {
    return {std::nullopt, message};
}

FieldValue Accepted(double value) {
    return {static_cast<int>(std::nearbyint(value)), QString()};
}

}  // namespace

std::optional<double> ParseFieldNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!number.match(text).hasMatch()) {
        return std::nullopt;
    }
    return text.toDouble();
}

// Not a BoundedBox: the limit is the area of the typed number (514.9 passes).
FieldCheck CheckDotSize(const QString& text) {
    if (text.isEmpty()) {
        return Acceptance(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedCheck(kNotANumber, QStringLiteral("32"));
    }
    // The limit is on the area of one character, so 514 (264,196 dots) still passes.
    if (*value * *value > kMaxDotArea) {
        return RefusedCheck(kDotSizeTooBig, QStringLiteral("32"));
    }
    return Acceptance(text);
}

// Not a BoundedBox: the typed number meets the limit (550.4 is refused, not rounded).
FieldCheck CheckHeightLimit(const QString& text) {
    if (text.isEmpty()) {
        return Acceptance(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedCheck(kNotANumber, QStringLiteral("550"));
    }
    if (*value > kMaxHeightLimit) {
        return RefusedCheck(kLimitExceeded, QStringLiteral("550"));
    }
    return Acceptance(text);
}

// Not a BoundedBox: the typed number meets the limit (860.4 is refused, not rounded).
FieldCheck CheckHorizontalOffset(const QString& text) {
    if (text.isEmpty()) {
        return Acceptance(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedCheck(kNotANumber, QStringLiteral("80"));
    }
    if (*value > kMaxHorizontalOffset) {
        return RefusedCheck(kLimitExceeded, QStringLiteral("860"));
    }
    return Acceptance(text);
}

// Not a BoundedBox: the typed number meets the limit (620.4 is refused, not rounded).
FieldCheck CheckVerticalPosition(const QString& text) {
    if (text.isEmpty()) {
        return Acceptance(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedCheck(kNotANumber, QStringLiteral("70"));
    }
    if (*value > kMaxVerticalPosition) {
        return RefusedCheck(kVerticalTooBig, QStringLiteral("70"));
    }
    return Acceptance(text);
}

// Not a BoundedBox: a range around 0 that lets partial entries ("-", "+5") stand.
FieldCheck CheckGrayAdjust(const QString& text) {
    if (text.isEmpty()) {
        return Acceptance(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (value) {
        if (GrayInRange(*value)) {
            return Acceptance(text);
        }
        return RefusedCheck(kGrayOutOfRange, QString());
    }
    if (IsPartialGrayEntry(text)) {
        return Acceptance(text);
    }
    return RefusedCheck(kGrayNotANumber, QString());
}

// Not a BoundedBox: the area of the typed number, and at least 1 once rounded.
FieldValue DotSizeForUse(const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return Refused(kNotANumber);
    }
    if (*value * *value > kMaxDotArea) {
        return Refused(kDotSizeTooBig);
    }
    if (std::nearbyint(*value) < 1) {
        return Refused(kLimitExceeded);
    }
    return Accepted(*value);
}

// Not a BoundedBox: the typed number against 550, the rounded one against 1.
FieldValue HeightLimitForUse(const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return Refused(kNotANumber);
    }
    if (*value > kMaxHeightLimit || std::nearbyint(*value) < 1) {
        return Refused(kLimitExceeded);
    }
    return Accepted(*value);
}

// Not a BoundedBox: the typed number meets both limits (-0.4 and 860.4 are refused).
FieldValue HorizontalOffsetForUse(const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return Refused(kNotANumber);
    }
    if (*value > kMaxHorizontalOffset || *value < 0) {
        return Refused(kLimitExceeded);
    }
    return Accepted(*value);
}

// Not a BoundedBox: the typed number meets both limits (-0.4 and 620.4 are refused).
FieldValue VerticalPositionForUse(const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return Refused(kNotANumber);
    }
    if (*value > kMaxVerticalPosition || *value < 0) {
        return Refused(kVerticalTooBig);
    }
    return Accepted(*value);
}

// Not a BoundedBox: a range around 0; empty and a lone sign count as 0.
FieldValue GrayAdjustForUse(const QString& text) {
    if (text.isEmpty() || IsLoneSign(text)) {
        return Accepted(0);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return Refused(kGrayNotANumber);
    }
    if (!GrayInRange(*value)) {
        return Refused(kGrayOutOfRange);
    }
    return Accepted(*value);
}

FieldCheck CheckBoundedBox(const BoundedBox& box, const QString& text) {
    if (text.isEmpty()) {
        return Acceptance(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return RefusedCheck(box.notANumber, box.resetWhenNotANumber);
    }
    if (std::nearbyint(*value) > box.maxValue) {
        return RefusedCheck(box.tooLarge, box.resetWhenTooLarge);
    }
    return Acceptance(text);
}

FieldValue BoundedBoxForUse(const BoundedBox& box, const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return Refused(box.notANumber);
    }
    const double rounded = std::nearbyint(*value);
    if (rounded > box.maxValue) {
        return Refused(box.tooLarge);
    }
    if (rounded < 0) {
        return Refused(box.belowZero.isEmpty() ? box.tooLarge : box.belowZero);
    }
    return Accepted(rounded);
}

}  // namespace zimu
