#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "fields/field_check.h"

namespace zimu {

// The value of an address as the operator types it: plain decimal digits only.
// Signs, blanks, decimal points and exponents make it "not a number", so negative
// and fractional addresses are refused with the same message as letters. Values
// too large for an int come back as INT_MAX (they are out of range either way).
std::optional<int> AddressDigitsValue(const QString& text);

// The target panel's address box `Text1`, checked on every change: empty is
// accepted; not a whole number from 0 ("地址码必须为0-255的十进制数") or 256 and
// more ("地址码不能大于255"), error icon, title "错误", box reset to "0".
FieldCheck CheckAddressBox(const QString& text);

// The box's address at send time (0-255), or the box's message when it holds none
// ("地址码必须为0-255的十进制数" for an empty box).
struct AddressBoxValue {
    std::optional<std::uint8_t> address;
    QString refusal;
};
AddressBoxValue AddressBoxValueOf(const QString& text);

// The address book's input box, on every change: empty is accepted; not a whole
// number from 0 gives "地址码必须为0-254的十进制数", 256 or more "地址码不能大于255";
// error icon, title "错误", the box reset to "0".
FieldCheck CheckBookAddressBox(const QString& text);

// The write-address box: a decimal whole number 0-254 (blanks around it and a sign
// are allowed). On every change and when confirmed: 255 and more give
// "数值不能大于254", anything else that is not 0-254 "数值必须为0-254的十进制数";
// error icon, title "错误", box reset to "0".
FieldCheck CheckWriteAddressBox(const QString& text);
std::optional<int> WriteAddressValue(const QString& text);

}  // namespace zimu
