#pragma once

#include <QString>
#include <QStringList>

namespace zimu::app {

// The fixed entries of the main window's lists, in list order. The text panel's
// lists (line spacing, vertical adjustment, height increase, fonts) are
// graphics/glyph_lists.h and graphics/font_families.h.

// Send modes 0-6 (Combo8).
QStringList sendModeEntries();
// Port list (Combo1): "关闭", "COM1" … "COM18".
QStringList portEntries();
// Baud rates of the baud table as text (Combo2 and the factory options' list).
QStringList baudEntries();
// Boot display items (Combo20): 18 entries, the two "取消退出" at 8 and 17.
QStringList displayItemEntries();
// Video sources (Combo30): 0-7 and "退出".
QStringList videoSourceEntries();
// Screen and outline choices of Combo28 (nothing reads them).
QStringList screenOutlineEntries();
// Picture and caption backgrounds (Combo11, Combo13, Combo21).
QStringList backgroundEntries();
// Character brightness (Combo10, Combo26).
QStringList brightnessEntries();
// Picture black/white (Combo27).
QStringList blackWhiteEntries();

}  // namespace zimu::app
