#pragma once

#include <QByteArray>

#include <cstdint>

namespace zimu {

// The on-screen graphic keypad and the character overlay test (0xE0-0xE7). Every
// frame but the style frame goes to address 255 and none carries an address queue.

// Arrow keys "←", "→", "↑", "↓": direction bytes 1-4.
enum class ArrowKey : std::uint8_t { Left = 1, Right = 2, Up = 3, Down = 4 };
// "位置移动" (0) or "缩放/调整" (1).
enum class ArrowMode : std::uint8_t { Move = 0, Zoom = 1 };

// The display-attribute groups of 0xE2: brightness and outline (values 0-6), data
// overlay (1 = shown), OSD (1 = hidden).
enum class AttributeGroup : std::uint8_t { Brightness = 0, DataOverlay = 1, Osd = 2 };
struct DisplayAttribute {
    AttributeGroup group = AttributeGroup::Brightness;
    std::uint8_t value = 0;
};
inline constexpr int kBrightnessLevels = 7;  // "最亮描边" 0 ... "黑色" 6
DisplayAttribute BrightnessAttribute(int level);
DisplayAttribute DataOverlayAttribute(bool shown);
DisplayAttribute OsdAttribute(bool shown);

inline constexpr int kMaxGraphicStyle = 34;
inline constexpr int kGraphicParamsLength = 12;

// Timeouts of the acknowledgements and of the parameter read.
inline constexpr int kMoveAckTimeoutMs = 1550;
inline constexpr int kSaveAckTimeoutMs = 3000;
inline constexpr int kGraphicParamsTimeoutMs = 1550;

// 5A 5B FF E1 01 dir mode stepHigh stepLow check (check = XOR of offsets 4-8).
QByteArray MoveResizeFrame(ArrowKey key, ArrowMode mode, std::uint16_t step);
// 5A 5B FF E2 group value check.
QByteArray DisplayAttributeFrame(DisplayAttribute attribute);
// 5A 5B A E3 style: A is the caller's address byte.
QByteArray GraphicStyleFrame(std::uint8_t address, std::uint8_t style);
QByteArray SaveGraphicFrame();        // 5A 5B FF E4
QByteArray ReadGraphicParamsFrame();  // 5A 5B FF E0
// 5A 5B FF E6 p 2n, n codes from startCode (two bytes each, high first), check
// over offsets 4 to the last code byte.
QByteArray OverlayTestFrame(std::uint8_t position, std::uint16_t startCode, std::uint8_t count);
QByteArray ClearCharactersFrame();  // 5A 5B FF E7

}  // namespace zimu
