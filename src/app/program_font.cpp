#include "app/program_font.h"

#include <QFontDatabase>

namespace zimu::app {

QStringList ProgramFontFamilies(const QStringList& installed) {
    QStringList families{QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                         QStringLiteral("Liberation Sans")};
    if (!installed.contains(families.at(0), Qt::CaseInsensitive) &&
        installed.contains(families.at(1), Qt::CaseInsensitive)) {
        families.removeFirst();
    }
    return families;
}

QFont ProgramFont() {
    QFont font;
    font.setFamilies(ProgramFontFamilies(QFontDatabase::families()));
    font.setPointSize(9);
    return font;
}

}  // namespace zimu::app
