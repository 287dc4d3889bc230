#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "link/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// 5A 5B A D2: asks device A whether it received the last frame addressed to it.
// It answers one byte: 00 received whole, anything else failed.
QByteArray deliveryStatusFrame(std::uint8_t address);
inline constexpr int kDeliveryReplyTimeoutMs = 100;

// The delivery check after a targeted send. Nothing is sent and "" comes back
// when the verify option is off or broadcast is chosen. Otherwise every target
// (the one address, or each queued address in order) is asked with 0xD2; an
// answer other than 00 adds "A," to the result, silence adds "A, ". A non-empty
// result is shown in a box titled "以下为没有发送成功的设备地址码" and returned.
// A port that fails to open is reported by the link; every target then counts
// as silent, so the failure is never mistaken for a delivery.
QString TestOK(SerialLink& link, Operator& op, const TargetSet& targets);

}  // namespace zimu
