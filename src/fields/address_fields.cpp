#include "fields/address_fields.h"

#include <climits>

namespace zimu {

namespace {

constexpr int kMaxWriteAddress = 254;

}  // namespace

std::optional<int> addressDigitsValue(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > INT_MAX) {
            value = INT_MAX;
        }
    }
    return static_cast<int>(value);
}

FieldCheck checkAddressBox(const QString& text) {
    if (text.isEmpty()) {
        return acceptedField(text);
    }
    const auto value = addressDigitsValue(text);
    if (!value) {
        return refusedField(QStringLiteral("地址码必须为0-255的十进制数"), QStringLiteral("0"));
    }
    if (*value >= 256) {
        return refusedField(QStringLiteral("地址码不能大于255"), QStringLiteral("0"));
    }
    return acceptedField(text);
}

AddressBoxValue addressBoxValue(const QString& text) {
    const auto value = addressDigitsValue(text);
    if (value && *value <= 255) {
        return {static_cast<std::uint8_t>(*value), QString()};
    }
    const FieldCheck check = checkAddressBox(text);
    return {std::nullopt,
            check.accepted ? QStringLiteral("地址码必须为0-255的十进制数") : check.message};
}

FieldCheck checkBookAddressBox(const QString& text) {
    if (text.isEmpty()) {
        return acceptedField(text);
    }
    const auto value = addressDigitsValue(text);
    if (value && *value < 256) {
        return acceptedField(text);
    }
    return refusedField(
        value ? QStringLiteral("地址码不能大于255") : QStringLiteral("地址码必须为0-254的十进制数"),
        QStringLiteral("0"));
}

std::optional<int> writeAddressValue(const QString& text) {
    bool isNumber = false;
    const long long value = text.trimmed().toLongLong(&isNumber, 10);
    if (!isNumber || value < 0 || value > kMaxWriteAddress) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

FieldCheck checkWriteAddressBox(const QString& text) {
    if (writeAddressValue(text)) {
        return acceptedField(text);
    }
    bool isNumber = false;
    const long long value = text.trimmed().toLongLong(&isNumber, 10);
    return refusedField(isNumber && value > kMaxWriteAddress
                            ? QStringLiteral("数值不能大于254")
                            : QStringLiteral("数值必须为0-254的十进制数"),
                        QStringLiteral("0"));
}

}  // namespace zimu
