#include "protocol/font_frames.h"

#include "protocol/frame.h"

namespace zimu {

QByteArray fontBlockHeader(std::uint8_t block) {
    return FrameBuilder(kBroadcastAddress, command::kFontBlockDownload).byte(block).whole();
}

QByteArray fontBlockData(const QByteArray& image, int block) {
    return image.mid(static_cast<qsizetype>(kFontBlockSize) * block, kFontBlockSize);
}

bool isFontBlockAck(const QByteArray& reply) {
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == kFontBlockAck;
}

}  // namespace zimu
