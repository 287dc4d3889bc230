#include "fields/keypad_fields.h"

#include <cmath>
#include <optional>

#include "fields/number_fields.h"

namespace zimu {

namespace {

const QString kNotANumber = QStringLiteral("输入应为数字");
const QString kLimitExceeded = QStringLiteral("超过极限值");

// A box whose values run from 0 to limit - 1, and the texts it is reset to.
struct KeypadBox {
    int limit;
    QString resetWhenNotANumber;
    QString resetWhenTooLarge;
};

const KeypadBox kStepBox{256, QStringLiteral("10"), QStringLiteral("255")};
const KeypadBox kPositionBox{108, QStringLiteral("0"), QStringLiteral("0")};
const KeypadBox kStartCodeBox{324, QStringLiteral("100"), QStringLiteral("100")};
const KeypadBox kCountBox{55, QStringLiteral("10"), QStringLiteral("54")};

FieldCheck checkBox(const KeypadBox& box, const QString& text) {
    if (text.isEmpty()) {
        return acceptedField(text);
    }
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return refusedField(kNotANumber, box.resetWhenNotANumber);
    }
    if (std::nearbyint(*value) >= box.limit) {
        return refusedField(kLimitExceeded, box.resetWhenTooLarge);
    }
    return acceptedField(text);
}

FieldValue boxForUse(const KeypadBox& box, const QString& text) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) {
        return {std::nullopt, kNotANumber};
    }
    const double rounded = std::nearbyint(*value);
    if (rounded < 0 || rounded >= box.limit) {
        return {std::nullopt, kLimitExceeded};
    }
    return {static_cast<int>(rounded), QString()};
}

}  // namespace

FieldCheck CheckStepValue(const QString& text) {
    return checkBox(kStepBox, text);
}

FieldCheck CheckOverlayPosition(const QString& text) {
    return checkBox(kPositionBox, text);
}

FieldCheck CheckOverlayStartCode(const QString& text) {
    return checkBox(kStartCodeBox, text);
}

FieldCheck CheckOverlayCount(const QString& text) {
    return checkBox(kCountBox, text);
}

FieldValue StepValueForUse(const QString& text) {
    return boxForUse(kStepBox, text);
}

FieldValue OverlayPositionForUse(const QString& text) {
    return boxForUse(kPositionBox, text);
}

FieldValue OverlayStartCodeForUse(const QString& text) {
    return boxForUse(kStartCodeBox, text);
}

FieldValue OverlayCountForUse(const QString& text) {
    return boxForUse(kCountBox, text);
}

FieldsRead<OverlayTestValues> readOverlayTestFields(const OverlayTestFieldTexts& texts) {
    const FieldValue code = OverlayStartCodeForUse(texts.startCodeText);
    const FieldValue count = OverlayCountForUse(texts.countText);
    const FieldValue position = OverlayPositionForUse(texts.positionText);
    for (const FieldValue* field : {&code, &count, &position}) {
        if (!field->value) {
            return {std::nullopt, fieldRefusal(field->message)};
        }
    }
    OverlayTestValues values;
    values.position = static_cast<std::uint8_t>(*position.value);
    values.startCode = static_cast<std::uint16_t>(*code.value);
    values.count = static_cast<std::uint8_t>(*count.value);
    return {values, std::nullopt};
}

int styleFromDisplay(const QString& text) {
    QString rest = text;
    rest.remove(QLatin1Char('S'));
    rest = rest.trimmed();
    qsizetype end = 0;
    if (end < rest.size() && (rest.at(end) == u'-' || rest.at(end) == u'+')) {
        ++end;
    }
    while (end < rest.size() && rest.at(end).isDigit() && end < 9) {
        ++end;
    }
    bool ok = false;
    const int value = rest.left(end).toInt(&ok);
    return ok ? value : 0;
}

QString styleDisplayText(int style) {
    return QLatin1Char('S') + QString::number(style);
}

}  // namespace zimu
