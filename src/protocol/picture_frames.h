#pragma once

#include <QByteArray>

#include <cstdint>

#include "protocol/dot_matrix.h"
#include "protocol/targets.h"

namespace zimu {

// The picture download 0x88: an 18-byte header with the queued addresses after
// it, then the packed dots with their check byte; the device echoes the check byte.

// Send modes (the mode list's indexes) that the character download marks as static.
inline constexpr int kSendModeStaticTemporary = 4;  // "静止临时图文"
inline constexpr int kSendModeStaticBoot = 5;       // "静止开机图文"

// The header's static mode byte for a send mode: 1 temporary, 2 boot, else 0;
// and its boot flag: 1 for the boot mode only.
std::uint8_t StaticModeByte(int sendMode);
std::uint8_t BootFlagByte(int sendMode);

// Where the device shows the picture: dots from the left, lines from the top.
struct PicturePlacement {
    int horizontalOffset = 1;    // "水平偏移"
    int verticalPosition = 470;  // "垂直位移"

    bool operator==(const PicturePlacement&) const = default;
};

// The header for "图片下载": bytes per row W'/8, height, placement, colour index
// ("图片黑/白": 0 white, 1 black), the queue count, and the XOR of bytes 4 to 16.
QByteArray PictureDownloadHeader(const DotMatrix& dots, PicturePlacement placement, int colourIndex,
                                 const ResolvedTarget& target);

struct CharacterDownloadFields {
    int backgroundIndex = 6;  // 0-7 of the background list
    int colourIndex = 1;      // 0 white, 1 black
    int sendMode = kSendModeStaticBoot;
    int displayTime = 0;  // "显示时间", seconds
};

// The same header for "<< 字符下载": bytes per row W/8 (fraction dropped),
// background + 32 x colour, the static mode, the boot flag and the display time.
QByteArray CharacterDownloadHeader(const DotMatrix& dots, PicturePlacement placement,
                                   const CharacterDownloadFields& fields,
                                   const ResolvedTarget& target);

// The device's answer to a picture: one byte, its own check of the dots.
inline constexpr int kPictureEchoTimeoutMs = 3000;
// True when the answer is the dots' check byte; silence never is.
bool IsPictureEcho(const QByteArray& reply, const DotMatrix& dots);

}  // namespace zimu
