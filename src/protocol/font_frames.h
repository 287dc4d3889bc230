#pragma once

#include <QByteArray>

#include <cstdint>

#include "protocol/frames.h"

namespace zimu {

// The font library download 0x91: 51 blocks of 4096 bytes, each announced by
// 5A 5B FF 91 k and acknowledged with 0x55 (kFontBlockAck) once its data has arrived.
inline constexpr int kFontBlockSize = 4096;
inline constexpr int kFontBlockCount = 51;
inline constexpr qsizetype kFontDownloadBytes =
    static_cast<qsizetype>(kFontBlockSize) * kFontBlockCount;  // 208,896
inline constexpr int kFontBlockAckTimeoutMs = 5500;
// The pause after an acknowledged block.
inline constexpr int kFontBlockPauseMs = 20;

// 5A 5B FF 91 k.
QByteArray FontBlockHeader(std::uint8_t block);
// Bytes 4096 x k to 4096 x k + 4095 of a 208,896-byte image.
QByteArray FontBlockData(const QByteArray& image, int block);
// The block's answer is exactly the one byte 0x55.
bool IsFontBlockAck(const QByteArray& reply);

}  // namespace zimu
