/*
 * Builds the broadcast announcement for each font block, cuts a block's bytes out of the image,
 * and tests a reply for the block acknowledgement.
 */
#include "protocol/font_frames.h"

#include "protocol/frame.h"

namespace zimu {

QByteArray FontBlockHeader(std::uint8_t block) {
    return FrameBuilder(kBroadcastAddress, command::kFontBlockDownload).byte(block).whole();
}

QByteArray FontBlockData(const QByteArray& image, int block) {
    // A block beyond a short image comes back shorter or empty.
    return image.mid(static_cast<qsizetype>(kFontBlockSize) * block, kFontBlockSize);
}

bool IsFontBlockAck(const QByteArray& reply) {
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == kFontBlockAck;
}

}  // namespace zimu
