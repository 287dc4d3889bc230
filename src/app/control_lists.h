#pragma once

#include <QString>
#include <QStringList>

namespace zimu::app {

// The fixed entries of the main window's lists, in list order.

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
// Line spacing "0" … "16" (Combo4, Combo5).
QStringList lineSpacingEntries();
// Height increase "原形", "+1" … "+60" (Combo17).
QStringList heightIncreaseEntries();
// Vertical shift "上移60" … "上移1", "原形", "下移1" … "下移60" (Combo15).
QStringList verticalShiftEntries();
// Screen font names in three passes: names starting above '~', then the other
// names except those starting with '@', then the '@' (vertical) names.
QStringList orderFontFamilies(const QStringList& families);

}  // namespace zimu::app
