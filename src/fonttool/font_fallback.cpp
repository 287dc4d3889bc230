/*
 * Maps a requested family to one that is installed. The installed list is searched
 * case-insensitively first, then the fixed substitutes are tried.
 */
#include "fonttool/font_fallback.h"

#include <QFontDatabase>
#include <QStringList>

#include "graphics/font_families.h"

namespace zimu {

QString InstalledFamilyFor(const QString& family) {
    // Asked for every glyph: the family list is read once.
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive)) {
        return family;
    }
    // The substitutes match only these exact names, so a missing family spelled in another case is
    // returned unchanged.
    if (family == QStringLiteral("Arial")) {
        return QStringLiteral("Liberation Sans");
    }
    if (family == QString::fromUtf16(kDeviceFontFamily) || family == QStringLiteral("黑体")) {
        return QString::fromUtf16(kDeviceFontStandIn);
    }
    return family;
}

}  // namespace zimu
