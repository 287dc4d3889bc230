#pragma once

#include <QByteArray>

#include <cstdint>

namespace zimu {

// What every frame shares: 5A 5B, the address byte, the command code, parameters.
inline constexpr std::uint8_t kFrameHeader0 = 0x5A;
inline constexpr std::uint8_t kFrameHeader1 = 0x5B;
// Address 255 reaches every device, or the devices of the queue at the frame's end.
inline constexpr std::uint8_t kBroadcastAddress = 0xFF;
inline constexpr int kMaxDeviceAddress = 254;

// Replies.
inline constexpr std::uint8_t kAck = 0x88;           // "88"
inline constexpr std::uint8_t kFontBlockAck = 0x55;  // "55", after each font block
inline constexpr int kAckTimeoutMs = 1000;

// The command catalogue: one code per command the program sends.
namespace command {
inline constexpr std::uint8_t kReadVersion = 0x10;
inline constexpr std::uint8_t kWriteAddress = 0x11;
inline constexpr std::uint8_t kReadAddress = 0x12;
inline constexpr std::uint8_t kDisplayItems = 0x13;  // display items / function switch
inline constexpr std::uint8_t kVideoSource = 0x14;
inline constexpr std::uint8_t kRestartOrFactoryReset = 0x15;  // sub-function 05 / 06
inline constexpr std::uint8_t kScanAddress = 0x16;
inline constexpr std::uint8_t kSetBaudRate = 0x17;
inline constexpr std::uint8_t kCaptionsOnOff = 0x19;
inline constexpr std::uint8_t kScrollCaption = 0x22;
inline constexpr std::uint8_t kStaticCaption = 0x23;
inline constexpr std::uint8_t kCaptionDisplayTime = 0x24;
inline constexpr std::uint8_t kBootScrollCaption = 0x80;
inline constexpr std::uint8_t kReadStoredBlock = 0x84;
inline constexpr std::uint8_t kPictureDownload = 0x88;  // pictures and characters
inline constexpr std::uint8_t kLogoDownload = 0x89;     // logo or QR-code picture
inline constexpr std::uint8_t kStaticDisplayParams = 0x8B;
inline constexpr std::uint8_t kReadStaticCaption = 0x90;
inline constexpr std::uint8_t kFontBlockDownload = 0x91;
inline constexpr std::uint8_t kDeliveryStatus = 0xD2;
inline constexpr std::uint8_t kReadGraphicParams = 0xE0;
inline constexpr std::uint8_t kMoveResizeStep = 0xE1;
inline constexpr std::uint8_t kDisplayAttribute = 0xE2;
inline constexpr std::uint8_t kGraphicStyle = 0xE3;
inline constexpr std::uint8_t kSaveGraphicSettings = 0xE4;
inline constexpr std::uint8_t kRestart = 0xE5;
inline constexpr std::uint8_t kOverlayTest = 0xE6;  // also "show characters"
inline constexpr std::uint8_t kClearCharacters = 0xE7;
inline constexpr std::uint8_t kReadProductionGraphics = 0xE9;
}  // namespace command

// 5A 5B address command: the start of every frame; parameters are appended by the caller.
QByteArray FrameStart(std::uint8_t address, std::uint8_t command);

}  // namespace zimu
