#pragma once

#include <QStringList>

namespace zimu {

// The lists of the text panel, entry texts in list order, and what an entry means in dots.

// "行距": "0" ... "16"; the entry index is the spacing in dots.
QStringList LineSpacingEntries();
inline constexpr int kDefaultLineSpacingIndex = 5;

// "字符垂直调整": "上移60" ... "上移1", "原形", "下移1" ... "下移60" (121 entries).
QStringList VerticalAdjustEntries();
inline constexpr int kVerticalAdjustAsDrawnIndex = 60;
// Dots the text moves: negative up, positive down (index 0 = 60 up, 120 = 60 down).
int VerticalShiftFromIndex(int index);

// "增高": "原形", "+1" ... "+60"; the entry index is the height increase in dots.
QStringList HeightIncreaseEntries();

}  // namespace zimu
