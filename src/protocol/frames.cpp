/*
 * Starts every frame with the two fixed header bytes, the address and the command code.
 */
#include "protocol/frames.h"

namespace zimu {

QByteArray FrameStart(std::uint8_t address, std::uint8_t command) {
    QByteArray frame;
    // The reservation only sizes the buffer; callers append any number of parameters afterwards.
    frame.reserve(8);
    frame.append(static_cast<char>(kFrameHeader0));
    frame.append(static_cast<char>(kFrameHeader1));
    frame.append(static_cast<char>(address));
    frame.append(static_cast<char>(command));
    return frame;
}

}  // namespace zimu
