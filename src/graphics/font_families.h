#pragma once

#include <QStringList>

namespace zimu {

// The "字体" lists' order, from the system's font families in system order:
// names starting above "~" (Chinese and other non-Latin names) first, then the
// other names except those starting with "@", then the "@" (vertical) variants.
QStringList OrderFontFamilies(const QStringList& systemOrder);

// The same for the fonts installed here (QFontDatabase); empty without a QGuiApplication.
QStringList SystemFontFamilies();

}  // namespace zimu
