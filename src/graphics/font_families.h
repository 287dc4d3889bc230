#pragma once

#include <QStringList>

namespace zimu {

// The "字体" lists' order, from the system's font families in system order:
// names starting above "~" (Chinese and other non-Latin names) first, then the
// other names except those starting with "@", then the "@" (vertical) variants.
QStringList OrderFontFamilies(const QStringList& systemOrder);

// Each family once, by its plain name: fontconfig names a family that several
// foundries make "C059 [UKWN]", "C059 [urw]"; those become one "C059", in the place of
// the first.
QStringList PlainFontFamilies(const QStringList& systemFamilies);

// The plain families installed here (QFontDatabase) in that order; empty without a
// QGuiApplication.
QStringList SystemFontFamilies();

}  // namespace zimu
