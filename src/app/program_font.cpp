/*
 * Forwards the program's font and family list unchanged to the shared window-font functions.
 */
#include "app/program_font.h"

#include "graphics/window_font.h"

namespace zimu::app {

QStringList ProgramFontFamilies(const QStringList& installed) {
    return WindowFontFamilies(installed);
}

QFont ProgramFont() {
    return WindowFont();
}

}  // namespace zimu::app
