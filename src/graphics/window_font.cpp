/*
 * Chooses the window font's family list from the installed families and sets it at 9 points.
 */
#include "graphics/window_font.h"

#include <QFontDatabase>

namespace zimu {

QStringList WindowFontFamilies(const QStringList& installed) {
    QStringList families{QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                         QStringLiteral("Liberation Sans")};
    // SimSun is dropped only when it is missing and WenQuanYi Zen Hei is present, both matched
    // without regard to case.
    if (!installed.contains(families.at(0), Qt::CaseInsensitive) &&
        installed.contains(families.at(1), Qt::CaseInsensitive)) {
        families.removeFirst();
    }
    return families;
}

QFont WindowFont() {
    QFont font;
    font.setFamilies(WindowFontFamilies(QFontDatabase::families()));
    font.setPointSize(9);
    return font;
}

}  // namespace zimu
