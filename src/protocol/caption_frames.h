#pragma once

#include <QByteArray>

#include <cstdint>

#include "protocol/targets.h"

namespace zimu {

// The caption commands in the device's built-in fonts: the scrolling caption 0x22,
// the boot scrolling caption 0x80, the static caption 0x23 and the display time
// 0x24. None of them is answered. Pure builders, no I/O.

// The most caption bytes each frame's 16-bit length field can announce: n for 0x22
// and 0x23, and m = n + 4 for 0x80. A longer caption cannot be framed: its length
// would wrap and the bytes beyond it reach the device as junk; the sends refuse it.
inline constexpr qsizetype kMaxLengthField = 65535;
inline constexpr qsizetype kMaxScrollCaptionBytes = kMaxLengthField;
inline constexpr qsizetype kMaxBootScrollCaptionBytes = kMaxLengthField - 4;
inline constexpr qsizetype kMaxStaticCaptionBytes = kMaxLengthField;

// Font byte F: 0 the large built-in font, 1 the small one.
inline constexpr std::uint8_t kLargeFont = 0;
inline constexpr std::uint8_t kSmallFont = 1;

// 0x22 in three writes: 5A 5B A 22 N P (N^P) and the queue; F nH nL; the caption
// bytes and the XOR of F, nH, nL and every caption byte.
struct ScrollCaptionBlocks {
    QByteArray header;
    QByteArray length;
    QByteArray caption;
};
ScrollCaptionBlocks ScrollCaptionFrames(const ResolvedTarget& target, bool append,
                                        std::uint8_t font, const QByteArray& caption);

// 0x80 in up to three writes: 5A 5B A 80 00 F mH mL N 01 and the XOR of bytes 4-9
// (m = n + 4); the queue (empty for N = 0); the payload FE 00 nH nL, the caption
// bytes and the payload's XOR.
struct BootScrollBlocks {
    QByteArray header;
    QByteArray queue;
    QByteArray payload;
};
BootScrollBlocks BootScrollFrames(const ResolvedTarget& target, std::uint8_t font,
                                  const QByteArray& caption);

// 0x24: 5A 5B A 24 N tH tL K and the queue; K is 1 for a scrolling caption.
QByteArray DisplayTimeFrame(const ResolvedTarget& target, int seconds, bool scrolling);

// Where and how the device draws a static caption: the values as sent.
struct StaticCaptionParams {
    int lineSpacing = 5;         // "行距": scan lines between text lines, 0-16
    int horizontalOffset = 5;    // "水平偏移", 0-860
    int verticalPosition = 150;  // "垂直位置", 0-620
    int brightness = 0;          // "亮度": 0 brightest ... 4 black characters
    int background = 6;          // "背景": 0-7, 6 = no background

    bool operator==(const StaticCaptionParams&) const = default;
};

// 0x23 in two writes: the 18-byte header (F, S, X, Y, K + 32 G, n, the boot flag,
// the display time, the XOR of bytes 4-16) with the queue; the caption bytes and
// their XOR.
struct StaticCaptionBlocks {
    QByteArray header;
    QByteArray caption;
};
StaticCaptionBlocks StaticCaptionFrames(const ResolvedTarget& target, std::uint8_t font,
                                        const StaticCaptionParams& params, bool boot,
                                        int displayTime, const QByteArray& caption);

}  // namespace zimu
