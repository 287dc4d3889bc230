/*
 * Builds the broadcast frames of the on-screen graphic keypad and the character overlay test with
 * FrameBuilder, and the attribute values that DisplayAttributeFrame turns into bytes. Frames with
 * parameters end in an XOR check that starts at the first parameter byte. The style, save, read
 * and clear frames carry no check.
 */
#include "protocol/keypad_frames.h"

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

// Offset of the first parameter byte: where the check bytes start.
constexpr qsizetype kFirstParameter = 4;
constexpr std::uint8_t kMoveSubFunction = 0x01;

}  // namespace

DisplayAttribute BrightnessAttribute(int level) {
    return {AttributeGroup::Brightness, static_cast<std::uint8_t>(level)};
}

DisplayAttribute DataOverlayAttribute(bool shown) {
    return {AttributeGroup::DataOverlay, static_cast<std::uint8_t>(shown ? 1 : 0)};
}

DisplayAttribute OsdAttribute(bool shown) {
    // The OSD group's value is inverted: 1 hides the OSD, so shown gives 0.
    return {AttributeGroup::Osd, static_cast<std::uint8_t>(shown ? 0 : 1)};
}

QByteArray MoveResizeFrame(ArrowKey key, ArrowMode mode, std::uint16_t step) {
    return FrameBuilder(kBroadcastAddress, command::kMoveResizeStep)
        .byte(kMoveSubFunction)
        .byte(static_cast<std::uint8_t>(key))
        .byte(static_cast<std::uint8_t>(mode))
        .word(step)
        .checkXor(kFirstParameter)
        .whole();
}

QByteArray DisplayAttributeFrame(DisplayAttribute attribute) {
    return FrameBuilder(kBroadcastAddress, command::kDisplayAttribute)
        .byte(static_cast<std::uint8_t>(attribute.group))
        .byte(attribute.value)
        .checkXor(kFirstParameter)
        .whole();
}

QByteArray GraphicStyleFrame(std::uint8_t address, std::uint8_t style) {
    return FrameBuilder(address, command::kGraphicStyle).byte(style).whole();
}

QByteArray SaveGraphicFrame() {
    return FrameBuilder(kBroadcastAddress, command::kSaveGraphicSettings).whole();
}

QByteArray ReadGraphicParamsFrame() {
    return FrameBuilder(kBroadcastAddress, command::kReadGraphicParams).whole();
}

QByteArray OverlayTestFrame(std::uint8_t position, std::uint16_t startCode, std::uint8_t count) {
    FrameBuilder frame(kBroadcastAddress, command::kOverlayTest);
    // The length byte counts code bytes, two per code. Count 3 gives 06, then startCode, startCode
    // + 1 and startCode + 2, each high byte first. A code past 0xFFFF wraps to 0.
    frame.byte(position).byte(static_cast<std::uint8_t>(2 * count));
    for (int i = 0; i < count; ++i) {
        frame.word(static_cast<std::uint16_t>(startCode + i));
    }
    return frame.checkXor(kFirstParameter).whole();
}

QByteArray ClearCharactersFrame() {
    return FrameBuilder(kBroadcastAddress, command::kClearCharacters).whole();
}

}  // namespace zimu
