#pragma once

#include <QByteArray>

#include <cstdint>

#include "protocol/dot_matrix.h"
#include "protocol/picture_frames.h"
#include "protocol/targets.h"

namespace zimu {

// The logo or QR-code picture 0x89: a 22-byte header with the queued addresses
// after it, then the packed dots with their check byte. The device does not answer.

// The send mode "二维码或台标" (the mode list's index), where the QR button makes a QR code.
inline constexpr int kSendModeQrLogo = 6;

// The look byte 11 of a QR code sent in the QR/logo mode: brightness "⒌黑色字符" (4)
// x 32 + background "⒏背景白色" (7).
inline constexpr std::uint8_t kQrCodeLook = 0x87;

// Background index + 32 x brightness (or colour) index: byte 11 of 0x89 and byte 8 of 0x8B.
std::uint8_t LookByte(int backgroundIndex, int brightnessIndex);

// What the header carries besides the picture's size.
struct LogoHeaderFields {
    PicturePlacement placement;  // "水平偏移", "垂直偏移"
    std::uint8_t look = kQrCodeLook;
    int sendMode = kSendModeQrLogo;  // byte 12 (static mode) and byte 14 (boot flag) follow from it
    int displayTime = 0;             // "显示时间", seconds
    int intervalSeconds = 0;         // "隔" N "秒显示"
    int showSeconds = 20;            // M "秒二维码"
};

// 5A 5B A 89, bytes per row W'/8, H, offsets, look, static mode, N, boot flag,
// display time, interval, showing time, XOR of bytes 4 to 20, then the N queued
// addresses. 16-bit values high byte first.
QByteArray LogoHeader(const DotMatrix& dots, const LogoHeaderFields& fields,
                      const ResolvedTarget& target);

// The static display parameters 0x8B: position and look of what a device shows.
struct DisplayParams {
    PicturePlacement placement;
    std::uint8_t look = 0;
    int sendMode = 5;  // byte 9: static mode
};
// 5A 5B A 8B Xh Xl Yh Yl look mode 01 N (no check byte); the N queued addresses go
// as a second write.
struct DisplayParamsFrame {
    QByteArray frame;
    QByteArray queue;
};
DisplayParamsFrame DisplayParamsFrameFor(const DisplayParams& params, const ResolvedTarget& target);

}  // namespace zimu
