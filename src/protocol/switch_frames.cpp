/*
 * Builds the other-functions panel's commands for a resolved target and maps list entries to the
 * values those commands carry. The function switch goes through TargetedFrame as one buffer. The
 * captions, restart, display-item and video-source frames are built with FrameBuilder and split by
 * Split into the header and the queued addresses, for sending as two writes. DisplayItemsForEntry
 * and SwitchCodeForItem turn a list index into the fields these builders take.
 */
#include "protocol/switch_frames.h"

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr std::uint8_t kSwitchMarker = 0x00;  // byte 4 of a function switch
constexpr std::uint8_t kRestartSubFunction = 0x05;

FrameAndQueue Split(const FrameBuilder& builder) {
    return {builder.header(), builder.queue()};
}

}  // namespace

std::optional<QByteArray> FunctionSwitchFrame(const ResolvedTarget& target, int code) {
    if (code < kFirstSwitchCode || code > kLastSwitchCode) {
        return std::nullopt;
    }
    return TargetedFrame(target, command::kDisplayItems,
                         {kSwitchMarker, static_cast<std::uint8_t>(code)});
}

FrameAndQueue CaptionsSwitchFrame(const ResolvedTarget& target, bool on) {
    return Split(FrameBuilder(target, command::kCaptionsOnOff).byte(on ? 1 : 0).count());
}

FrameAndQueue TargetedRestartFrame(const ResolvedTarget& target) {
    return Split(
        FrameBuilder(target, command::kRestartOrFactoryReset).byte(kRestartSubFunction).count());
}

FrameAndQueue DisplayItemsFrame(const ResolvedTarget& target, DisplayItems items) {
    return Split(FrameBuilder(target, command::kDisplayItems)
                     .byte(items.save ? 1 : 0)
                     .byte(items.mask & 0x07)
                     .count());
}

std::optional<FrameAndQueue> VideoSourceFrame(const ResolvedTarget& target, int source) {
    if (source < 0 || source >= kVideoSources) {
        return std::nullopt;
    }
    return Split(FrameBuilder(target, command::kVideoSource)
                     .byte(static_cast<std::uint8_t>(source))
                     .count());
}

std::optional<DisplayItems> DisplayItemsForEntry(int index) {
    if (index >= 0 && index <= 7) {
        return DisplayItems{true, static_cast<std::uint8_t>(index)};
    }
    // Entry 12 gives not saved with mask 12 - 9 = 3: the same items as entry 3, without storing
    // them.
    if (index >= 9 && index <= 16) {
        return DisplayItems{false, static_cast<std::uint8_t>(index - 9)};
    }
    return std::nullopt;
}

std::optional<int> SwitchCodeForItem(int itemIndex) {
    // Items 2-11, and any index not listed, send no switch code.
    switch (itemIndex) {
        case 0:  // ⒒ 取消间歇滚动
            return 8;
        case 17:  // ⒙ 关滚动及其间歇功能
            return 9;
        case 1:   // ⒓ 恢复间歇滚动
        case 18:  // ⒚ 开滚动及其间歇功能: the same code
            return 10;
        case 12:  // ⒔ 关闭静止字幕
            return 12;
        case 13:  // ⒕ 打开静止字幕
            return 13;
        case 15:  // ⒗ 关闭台标/角标
            return 14;
        case 16:  // ⒘ 打开台标/角标
            return 15;
        case 14:  // ⒖ 打开滚动
            return 16;
        case 19:  // ⒛ 不停滚动
            return 17;
        default:
            return std::nullopt;
    }
}

}  // namespace zimu
