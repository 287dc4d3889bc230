#pragma once

#include <QString>
#include <QStringList>

namespace zimu::app {

// The fixed entries of the main window's lists, in list order. The text panel's
// lists (line spacing, vertical adjustment, height increase, fonts) are
// graphics/glyph_lists.h and graphics/font_families.h.

// Send modes 0-6 (Combo8).
QStringList SendModeEntries();
// Port list (Combo1): "关闭", "COM1" … "COM18".
QStringList PortEntries();
// Baud rates of the baud table as text (Combo2 and the factory options' list).
QStringList BaudEntries();
// Boot display items (Combo20): 18 entries, the two "取消退出" at 8 and 17.
QStringList DisplayItemEntries();
// Video sources (Combo30): 0-7 and "退出".
QStringList VideoSourceEntries();
// Screen and outline choices of Combo28 (nothing reads them).
QStringList ScreenOutlineEntries();
// Picture and caption backgrounds (Combo11, Combo13, Combo21).
QStringList BackgroundEntries();
// Character brightness (Combo10, Combo26).
QStringList BrightnessEntries();
// Picture black/white (Combo27).
QStringList BlackWhiteEntries();

}  // namespace zimu::app
