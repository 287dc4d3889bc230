#include "protocol/setup_frames.h"

#include "common/bytes.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

QByteArray broadcastFrame(std::uint8_t command, std::initializer_list<std::uint8_t> params) {
    return FrameBuilder(kBroadcastAddress, command).bytes(params).whole();
}

}  // namespace

QByteArray setBaudRateFrame(int baudIndex) {
    return broadcastFrame(command::kSetBaudRate,
                          {kBaudFromMainWindow, static_cast<std::uint8_t>(baudIndex)});
}

QByteArray factoryOptionsBaudRateFrame(int baudIndex) {
    return broadcastFrame(command::kSetBaudRate,
                          {kBaudFromFactoryOptions, static_cast<std::uint8_t>(baudIndex)});
}

QByteArray readAddressFrame() {
    return broadcastFrame(command::kReadAddress, {0x00, 0x00});
}

QByteArray readVersionFrame() {
    return broadcastFrame(command::kReadVersion, {0x01, 0x02});
}

QByteArray writeAddressFrame(int address) {
    return broadcastFrame(command::kWriteAddress, {0x00, static_cast<std::uint8_t>(address)});
}

QByteArray factoryResetFrame() {
    return broadcastFrame(command::kRestartOrFactoryReset, {0x06, 0x00});
}

QByteArray restartFrame() {
    return broadcastFrame(command::kRestart, {});
}

bool isAck(const QByteArray& reply) {
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == kAck;
}

int addressFromReply(const QByteArray& reply) {
    return reply.isEmpty() ? -1 : static_cast<std::uint8_t>(reply.at(0));
}

QString versionFromReply(const QByteArray& reply) {
    return toHex(reply.left(1));
}

}  // namespace zimu
