#include "graphics/font_families.h"

#include <QFontDatabase>
#include <QRegularExpression>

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

QStringList PlainFontFamilies(const QStringList& systemFamilies) {
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList plain;
    for (QString family : systemFamilies) {
        family.remove(foundry);
        if (!plain.contains(family)) {
            plain.append(family);
        }
    }
    return plain;
}

QStringList SystemFontFamilies() {
    if (!CanDrawText()) {
        return {};
    }
    return OrderFontFamilies(PlainFontFamilies(QFontDatabase::families()));
}

}  // namespace zimu
