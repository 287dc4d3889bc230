#pragma once

#include <QFont>
#include <QStringList>

namespace zimu::app {

// The window's font and its families, best first (graphics/window_font.h, shared
// with zimu-cli, which lays out the QR title as the window's box shows it).
QStringList ProgramFontFamilies(const QStringList& installed);
QFont ProgramFont();

}  // namespace zimu::app
