#pragma once

#include <QString>

#include <optional>

namespace zimu {

// The value of an address as the operator types it: plain decimal digits only.
// Signs, blanks, decimal points and exponents make it "not a number", so negative
// and fractional addresses are refused with the same message as letters. Values
// too large for an int come back as INT_MAX (they are out of range either way).
std::optional<int> addressDigitsValue(const QString& text);

}  // namespace zimu
