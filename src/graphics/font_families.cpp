/*
 * Builds the font-family lists: Qt's installed names lose their trailing bracketed foundry tag and
 * their repeats, then are regrouped by their first character, and a default entry is picked from
 * the result. SystemFontFamilies removes repeats before grouping, so each family ends up once, in
 * one group.
 */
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
        // A name counts as wide when its first UTF-16 unit is above 0x7E, so "宋体" lands here and
        // "Arial" in narrow. "@" is below "~", so vertical names are caught by the next test.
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

QString DefaultFontFamily(const QStringList& listed) {
    for (const char16_t* wanted : {kDeviceFontFamily, kDeviceFontStandIn}) {
        const QString name = QString::fromUtf16(wanted);
        for (const QString& family : listed) {
            if (family.compare(name, Qt::CaseInsensitive) == 0) {
                return family;
            }
        }
    }
    return listed.value(0);
}

}  // namespace zimu
