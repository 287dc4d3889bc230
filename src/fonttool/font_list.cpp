/*
 * Sorts the names into three lists in one pass and joins them, so each group keeps its input
 * order. Empty names are dropped.
 */
#include "fonttool/font_list.h"

namespace zimu {

QStringList OrderFontList(const QStringList& families) {
    QStringList wide;
    QStringList plain;
    QStringList vertical;
    for (const QString& family : families) {
        if (family.isEmpty()) {
            continue;
        }
        // Compares the first character's code with "~" (0x7E), so any name starting outside ASCII,
        // accented Latin included, joins the first group.
        if (family.at(0) > u'~') {
            wide.append(family);
        } else if (family.startsWith(u'@')) {
            vertical.append(family);
        } else {
            plain.append(family);
        }
    }
    return wide + plain + vertical;
}

}  // namespace zimu
