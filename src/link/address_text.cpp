/*
 * Reads an address typed as decimal digits; empty text or any other character gives nothing.
 */
#include "link/address_text.h"

#include <climits>

namespace zimu {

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
        // Clamping after each digit keeps the long long from overflowing however many digits
        // follow.
        if (value > INT_MAX) {
            value = INT_MAX;
        }
    }
    return static_cast<int>(value);
}

}  // namespace zimu
