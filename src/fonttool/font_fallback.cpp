#include "fonttool/font_fallback.h"

#include <QFontDatabase>
#include <QStringList>

namespace zimu {

QString InstalledFamilyFor(const QString& family) {
    // Asked for every glyph: the family list is read once.
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive)) {
        return family;
    }
    if (family == QStringLiteral("Arial")) {
        return QStringLiteral("Liberation Sans");
    }
    if (family == QStringLiteral("汉仪旗黑-55S") || family == QStringLiteral("黑体")) {
        return QStringLiteral("WenQuanYi Zen Hei");
    }
    return family;
}

}  // namespace zimu
