/*
 * Parses and checks the address text boxes. AddressDigitsValue is the strict digit parser that the
 * target box and the book box share. The write-address box uses QString::toLongLong on the trimmed
 * text instead, which also accepts a sign. Each check returns an accepted FieldCheck or a refusal
 * with its message and the reset text "0".
 */
#include "fields/address_fields.h"

#include <climits>

namespace zimu {

namespace {

constexpr int kMaxWriteAddress = 254;

}  // namespace

std::optional<int> AddressDigitsValue(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        // Capping the value at each step keeps it from overflowing long long:
        // "99999999999999999999" ends as INT_MAX.
        value = value * 10 + (c.unicode() - u'0');
        if (value > INT_MAX) {
            value = INT_MAX;
        }
    }
    return static_cast<int>(value);
}

FieldCheck CheckAddressBox(const QString& text) {
    if (text.isEmpty()) {
        return AcceptedField(text);
    }
    const auto value = AddressDigitsValue(text);
    if (!value) {
        return RefusedField(QStringLiteral("地址码必须为0-255的十进制数"), QStringLiteral("0"));
    }
    // "256" is refused here, while "0255" gives 255 and is accepted.
    if (*value >= 256) {
        return RefusedField(QStringLiteral("地址码不能大于255"), QStringLiteral("0"));
    }
    return AcceptedField(text);
}

AddressBoxValue AddressBoxValueOf(const QString& text) {
    const auto value = AddressDigitsValue(text);
    if (value && *value <= 255) {
        return {static_cast<std::uint8_t>(*value), QString()};
    }
    // Reached for empty text, non-digits and 256 or more. CheckAddressBox accepts empty text, so
    // an empty box gets the digits message instead.
    const FieldCheck check = CheckAddressBox(text);
    return {std::nullopt,
            check.accepted ? QStringLiteral("地址码必须为0-255的十进制数") : check.message};
}

FieldCheck CheckBookAddressBox(const QString& text) {
    if (text.isEmpty()) {
        return AcceptedField(text);
    }
    const auto value = AddressDigitsValue(text);
    if (value && *value < 256) {
        return AcceptedField(text);
    }
    // A value is present only for digit text of 256 or more; any other text gets the range
    // message.
    return RefusedField(
        value ? QStringLiteral("地址码不能大于255") : QStringLiteral("地址码必须为0-254的十进制数"),
        QStringLiteral("0"));
}

std::optional<int> WriteAddressValue(const QString& text) {
    bool isNumber = false;
    // " +12 " is trimmed and read as 12. "-3" parses, but the range test refuses it.
    const long long value = text.trimmed().toLongLong(&isNumber, 10);
    if (!isNumber || value < 0 || value > kMaxWriteAddress) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

FieldCheck CheckWriteAddressBox(const QString& text) {
    if (WriteAddressValue(text)) {
        return AcceptedField(text);
    }
    bool isNumber = false;
    const long long value = text.trimmed().toLongLong(&isNumber, 10);
    // "300" gives 数值不能大于254; "-3" or "abc" gives the range message.
    return RefusedField(isNumber && value > kMaxWriteAddress
                            ? QStringLiteral("数值不能大于254")
                            : QStringLiteral("数值必须为0-254的十进制数"),
                        QStringLiteral("0"));
}

}  // namespace zimu
