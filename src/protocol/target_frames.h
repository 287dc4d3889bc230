#pragma once

#include <QByteArray>

#include <cstdint>

namespace zimu {

// Frames that ask one address at a time, and their one-byte answers.

// 5A 5B A D2: did device A receive the last frame addressed to it? It answers 00
// when it received it whole, anything else when it failed.
QByteArray DeliveryStatusFrame(std::uint8_t address);
inline constexpr int kDeliveryReplyTimeoutMs = 100;
bool IsDelivered(const QByteArray& reply);

// 5A 5B A 16 01 02: device A answers with its own address.
QByteArray ScanFrame(std::uint8_t address);
inline constexpr int kScanReplyTimeoutMs = 301;
inline constexpr int kScanPauseMs = 51;
bool AnswersScan(const QByteArray& reply, std::uint8_t address);

}  // namespace zimu
