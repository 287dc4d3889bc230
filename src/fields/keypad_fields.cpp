/*
 * Binds the keypad and overlay-test boxes to shared BoundedBox rules, each with its own limit and
 * reset texts, for both the on-change check and the value at sending. It also reads the overlay
 * test's three boxes together and converts the style display text to and from a number.
 */
#include "fields/keypad_fields.h"

#include <optional>

#include "fields/number_fields.h"

namespace zimu {

namespace {

const QString kLimitExceeded = QStringLiteral("超过极限值");

// The boxes take 0 ... 255, 107, 323 and 54.
const BoundedBox kStepBox{255, kLimitExceeded, QStringLiteral("10"), QStringLiteral("255")};
const BoundedBox kPositionBox{107, kLimitExceeded, QStringLiteral("0"), QStringLiteral("0")};
const BoundedBox kStartCodeBox{323, kLimitExceeded, QStringLiteral("100"), QStringLiteral("100")};
const BoundedBox kCountBox{54, kLimitExceeded, QStringLiteral("10"), QStringLiteral("54")};

}  // namespace

FieldCheck CheckStepValue(const QString& text) {
    return CheckBoundedBox(kStepBox, text);
}

FieldCheck CheckOverlayPosition(const QString& text) {
    return CheckBoundedBox(kPositionBox, text);
}

FieldCheck CheckOverlayStartCode(const QString& text) {
    return CheckBoundedBox(kStartCodeBox, text);
}

FieldCheck CheckOverlayCount(const QString& text) {
    return CheckBoundedBox(kCountBox, text);
}

FieldValue StepValueForUse(const QString& text) {
    return BoundedBoxForUse(kStepBox, text);
}

FieldValue OverlayPositionForUse(const QString& text) {
    return BoundedBoxForUse(kPositionBox, text);
}

FieldValue OverlayStartCodeForUse(const QString& text) {
    return BoundedBoxForUse(kStartCodeBox, text);
}

FieldValue OverlayCountForUse(const QString& text) {
    return BoundedBoxForUse(kCountBox, text);
}

FieldsRead<OverlayTestValues> ReadOverlayTestFields(const OverlayTestFieldTexts& texts) {
    const FieldValue code = OverlayStartCodeForUse(texts.startCodeText);
    const FieldValue count = OverlayCountForUse(texts.countText);
    const FieldValue position = OverlayPositionForUse(texts.positionText);
    // All three are parsed first, then checked in the order code, count, position. The first
    // missing value gives the refusal.
    for (const FieldValue* field : {&code, &count, &position}) {
        if (!field->value) {
            return {std::nullopt, FieldRefusal(field->message)};
        }
    }
    OverlayTestValues values;
    // Negative and oversized values were refused above, so each cast keeps the number exactly. The
    // start code can reach 323, so it needs 16 bits.
    values.position = static_cast<std::uint8_t>(*position.value);
    values.startCode = static_cast<std::uint16_t>(*code.value);
    values.count = static_cast<std::uint8_t>(*count.value);
    return {values, std::nullopt};
}

int StyleFromDisplay(const QString& text) {
    QString rest = text;
    // Only capital "S" is removed: "s12" leaves a letter in front and reads as 0.
    rest.remove(QLatin1Char('S'));
    rest = rest.trimmed();
    qsizetype end = 0;
    if (end < rest.size() && (rest.at(end) == u'-' || rest.at(end) == u'+')) {
        ++end;
    }
    // The sign counts toward the nine characters, which keeps the value within int. "S12x" gives
    // 12, and "", "-" or "S" give 0.
    while (end < rest.size() && rest.at(end).isDigit() && end < 9) {
        ++end;
    }
    bool ok = false;
    const int value = rest.left(end).toInt(&ok);
    return ok ? value : 0;
}

QString StyleDisplayText(int style) {
    // A negative style gives "S-3", which StyleFromDisplay reads back as -3.
    return QLatin1Char('S') + QString::number(style);
}

}  // namespace zimu
