/*
 * Draws the shown static picture dot by dot into an all-dark bitmap of the whole graphic layer.
 * Dots that fall past the right or bottom edge are skipped.
 */
#include "sim/production_bitmap.h"

namespace zimu::sim {

QByteArray ProductionBitmap(const DeviceState& state) {
    QByteArray bitmap(kProductionBytesPerLine * kProductionLines, '\0');
    if (!state.shownGraphic) {
        return bitmap;
    }
    const StaticGraphic& graphic = *state.shownGraphic;
    constexpr int kColumns = kProductionBytesPerLine * 8;
    for (int row = 0; row < graphic.rows; ++row) {
        const int line = graphic.y + row;
        // Lines only grow from here on, so no later row can fit either.
        if (line >= kProductionLines) {
            break;
        }
        for (int column = 0; column < graphic.columns(); ++column) {
            const int dot = graphic.x + column;
            if (dot >= kColumns || !graphic.dotAt(column, row)) {
                continue;
            }
            // Eight dots to a byte, leftmost in bit 7. For example, dot 10 sets mask 0x20 in byte
            // 1 of its line.
            const qsizetype index = qsizetype{line} * kProductionBytesPerLine + dot / 8;
            bitmap[index] =
                static_cast<char>(static_cast<quint8>(bitmap.at(index)) | (0x80 >> (dot % 8)));
        }
    }
    return bitmap;
}

}  // namespace zimu::sim
