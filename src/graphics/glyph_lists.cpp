/*
 * Builds the entry texts of three text-panel lists so that an entry's index alone gives its dots.
 * Nothing parses the texts back.
 */
#include "graphics/glyph_lists.h"

#include <algorithm>

namespace zimu {

namespace {
constexpr int kMaxLineSpacing = 16;
constexpr int kMaxVerticalMove = 60;
constexpr int kMaxHeightIncrease = 60;
const QString kAsDrawn = QStringLiteral("原形");
}  // namespace

QStringList LineSpacingEntries() {
    QStringList entries;
    for (int dots = 0; dots <= kMaxLineSpacing; ++dots) {
        entries.append(QString::number(dots));
    }
    return entries;
}

QStringList VerticalAdjustEntries() {
    QStringList entries;
    // Counting down puts the biggest upward move first: index 0 is "上移60", 59 is "上移1", and 60 is
    // the as-drawn entry.
    for (int dots = kMaxVerticalMove; dots >= 1; --dots) {
        entries.append(QStringLiteral("上移") + QString::number(dots));
    }
    entries.append(kAsDrawn);
    for (int dots = 1; dots <= kMaxVerticalMove; ++dots) {
        entries.append(QStringLiteral("下移") + QString::number(dots));
    }
    return entries;
}

int VerticalShiftFromIndex(int index) {
    // An index out of range is clamped first: -5 gives -60, 61 gives +1, and 500 gives +60.
    return std::clamp(index, 0, 2 * kMaxVerticalMove) - kVerticalAdjustAsDrawnIndex;
}

QStringList HeightIncreaseEntries() {
    QStringList entries{kAsDrawn};
    for (int dots = 1; dots <= kMaxHeightIncrease; ++dots) {
        entries.append(QStringLiteral("+") + QString::number(dots));
    }
    return entries;
}

}  // namespace zimu
