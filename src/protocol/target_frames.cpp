/*
 * Builds the per-address delivery-status and scan frames and checks their one-byte replies. A
 * delivery counts only as exactly one zero byte. A scan answer must be one byte equal to the
 * address asked.
 */
#include "protocol/target_frames.h"

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

QByteArray DeliveryStatusFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kDeliveryStatus).whole();
}

bool IsDelivered(const QByteArray& reply) {
    return reply.size() == 1 && reply.at(0) == '\x00';
}

QByteArray ScanFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kScanAddress).bytes({0x01, 0x02}).whole();
}

bool AnswersScan(const QByteArray& reply, std::uint8_t address) {
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == address;
}

}  // namespace zimu
