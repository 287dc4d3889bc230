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

// The family the device's own characters are drawn in, and the installed family
// that stands in for it where it is missing (fonts-wqy-zenhei, which
// scripts/install-deps installs).
inline constexpr char16_t kDeviceFontFamily[] = u"汉仪旗黑-55S";
inline constexpr char16_t kDeviceFontStandIn[] = u"WenQuanYi Zen Hei";

// The entry of a "字体" list chosen when nothing else is: the font tool's list, the
// QR title's list and zimu-cli's --font of `font generate`, `qr` and `logo` all
// start with it, so the window and the CLI draw the same. The device's family when
// listed, else its stand-in, else the list's first entry; empty for an empty list.
// Names match without regard to letter case; the list's own spelling is returned.
QString DefaultFontFamily(const QStringList& listed);

}  // namespace zimu
