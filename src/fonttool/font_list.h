#pragma once

#include <QStringList>

namespace zimu {

// The "字体" list `Combo1` in three passes over the system's families: the names
// whose first character sorts after "~" (Chinese names), then the others not
// starting with "@", then those starting with "@". Each pass keeps the given order.
QStringList OrderFontList(const QStringList& families);

}  // namespace zimu
