/*
 * Builds the fixed device-setup frames, each a broadcast made by one helper that appends the given
 * parameter bytes, and reads their short replies. The two baud-rate frames differ only in the
 * sub-function byte. The restart frame has no parameters.
 */
#include "protocol/setup_frames.h"

#include "common/bytes.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

QByteArray BroadcastFrame(std::uint8_t command, std::initializer_list<std::uint8_t> params) {
    return FrameBuilder(kBroadcastAddress, command).bytes(params).whole();
}

}  // namespace

QByteArray SetBaudRateFrame(int baudIndex) {
    return BroadcastFrame(command::kSetBaudRate,
                          {kBaudFromMainWindow, static_cast<std::uint8_t>(baudIndex)});
}

QByteArray FactoryOptionsBaudRateFrame(int baudIndex) {
    return BroadcastFrame(command::kSetBaudRate,
                          {kBaudFromFactoryOptions, static_cast<std::uint8_t>(baudIndex)});
}

QByteArray ReadAddressFrame() {
    return BroadcastFrame(command::kReadAddress, {0x00, 0x00});
}

QByteArray ReadVersionFrame() {
    return BroadcastFrame(command::kReadVersion, {0x01, 0x02});
}

QByteArray WriteAddressFrame(int address) {
    return BroadcastFrame(command::kWriteAddress, {0x00, static_cast<std::uint8_t>(address)});
}

QByteArray FactoryResetFrame() {
    return BroadcastFrame(command::kRestartOrFactoryReset, {0x06, 0x00});
}

QByteArray RestartFrame() {
    return BroadcastFrame(command::kRestart, {});
}

bool IsAck(const QByteArray& reply) {
    // A reply longer than one byte is not an acknowledgement, even if it starts with kAck.
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == kAck;
}

int AddressFromReply(const QByteArray& reply) {
    // -1 marks no reply, and no address byte in 0-255 can equal it; bytes after the first are
    // ignored.
    return reply.isEmpty() ? -1 : static_cast<std::uint8_t>(reply.at(0));
}

QString VersionFromReply(const QByteArray& reply) {
    // Only the first byte is converted; any later bytes are dropped.
    return ToHex(reply.left(1));
}

}  // namespace zimu
