#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace zimu::sim {

// The device's bitmap font as the 0x91 blocks bring it: 51 blocks of 4096 bytes,
// in order from block 0 (which starts a new library). Codes 0-226 are 16 x 24
// glyphs of 48 bytes, from 227 on 24 x 24 glyphs of 72 bytes from byte 10896.
struct FontStore {
    static constexpr int kBlockSize = 4096;
    static constexpr int kBlocks = 51;

    QByteArray library;  // the blocks received so far, in place
    int blocksStored = 0;
    // The block whose header came last and whose data is awaited.
    std::optional<int> announcedBlock;
    // Counts the complete downloads, so files beside the state know when to change.
    int completeDownloads = 0;

    bool complete() const { return blocksStored == kBlocks; }
    QJsonObject toJson() const;
    // The characters of codes drawn side by side from the library, ink black on
    // white, 24 rows high; an empty image without a complete library.
    QImage drawCodes(const QList<int>& codes) const;
};

}  // namespace zimu::sim
