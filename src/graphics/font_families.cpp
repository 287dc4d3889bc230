#include "graphics/font_families.h"

#include <QFontDatabase>

#include "graphics/text_lines.h"

namespace zimu {

QStringList OrderFontFamilies(const QStringList& systemOrder) {
    QStringList wide;
    QStringList narrow;
    QStringList vertical;
    for (const QString& family : systemOrder) {
        if (family.isEmpty()) {
            continue;
        }
        const QChar first = family.front();
        if (first.unicode() > u'~') {
            wide.append(family);
        } else if (first == u'@') {
            vertical.append(family);
        } else {
            narrow.append(family);
        }
    }
    return wide + narrow + vertical;
}

QStringList SystemFontFamilies() {
    if (!CanDrawText()) {
        return {};
    }
    return OrderFontFamilies(QFontDatabase::families());
}

}  // namespace zimu
