// The font library download 0x91: 5A 5B FF 91 k, then block k of 4096 bytes,
// acknowledged with 0x55. Blocks must come in order from 0; block 0 starts afresh.
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr quint8 kBlockAck = 0x55;

// k sits at offset 4. Block 0 empties the library and restarts the count, so a download can always
// begin again from the start. Any other block must equal blocksStored, the next block expected.
Outcome BlockHeader(VirtualDevice& device, const Frame& frame) {
    FontStore& font = device.state().font;
    const int block = frame.at(4);
    if (block >= FontStore::kBlocks) {
        return Outcome::ignore(QStringLiteral("font block %1 beyond the last, 50").arg(block));
    }
    if (block == 0) {
        font.library.clear();
        font.blocksStored = 0;
    } else if (block != font.blocksStored) {
        // An out-of-order header also cancels an earlier announcement, so BlockData refuses the
        // data block that follows.
        font.announcedBlock.reset();
        return Outcome::ignore(QStringLiteral("font block %1 out of order, block %2 expected")
                                   .arg(block)
                                   .arg(font.blocksStored));
    }
    font.announcedBlock = block;
    return Outcome::accept({}, QStringLiteral("font block %1 announced").arg(block));
}

Outcome BlockData(VirtualDevice& device, const Frame& header, const QList<QByteArray>&,
                  const QByteArray& block) {
    FontStore& font = device.state().font;
    const int k = header.at(4);
    // Data is stored only for the block its own header announced. The announcement is cleared at
    // once, so one header admits one block.
    if (font.announcedBlock != k) {
        return Outcome::ignore(QStringLiteral("font block %1 was not announced").arg(k));
    }
    font.announcedBlock.reset();
    font.library.append(block);
    // blocksStored becomes the next block expected: storing block 0 makes it 1.
    font.blocksStored = k + 1;
    if (font.complete()) {
        // Counted each time a stored block leaves the library complete.
        font.completeDownloads += 1;
    }
    return Outcome::accept(QByteArray(1, static_cast<char>(kBlockAck)),
                           font.complete()
                               ? QStringLiteral("font block %1 stored, library complete").arg(k)
                               : QStringLiteral("font block %1 stored").arg(k));
}

}  // namespace

void AddFontCommands(CommandTable& table) {
    CommandSpec spec = FixedCommand(0x91, "font library block", 5, BlockHeader);
    spec.nextBlock = [](const QList<QByteArray>& parts) -> std::optional<qsizetype> {
        // parts holds the header frame first; exactly one block of kBlockSize bytes follows each
        // header, then the transfer ends.
        if (parts.size() == 1) {
            return FontStore::kBlockSize;
        }
        return std::nullopt;
    };
    spec.onBlock = BlockData;
    table.add(spec);
}

}  // namespace zimu::sim
