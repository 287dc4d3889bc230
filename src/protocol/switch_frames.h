#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

#include "protocol/targets.h"

namespace zimu {

// The other-functions panel's short commands to the current targets: function
// switches and display items (0x13), video source (0x14), restart (0x15 05) and
// captions off/on (0x19). None is answered. Pure builders, no I/O.

// A frame and the queued addresses that end it, for the commands whose queue goes
// out as a second write right after the frame (empty for broadcast and one address).
struct FrameAndQueue {
    QByteArray frame;
    QByteArray queue;
};

inline constexpr int kFirstSwitchCode = 8;
inline constexpr int kLastSwitchCode = 17;
inline constexpr int kVideoSources = 8;  // 0 external, 1-7 the internal screens

// 5A 5B A 13 00 code N q... in one buffer; nothing for a code outside 8-17.
std::optional<QByteArray> FunctionSwitchFrame(const ResolvedTarget& target, int code);
// 5A 5B A 19 (1 on, 0 off) N, then the queue.
FrameAndQueue CaptionsSwitchFrame(const ResolvedTarget& target, bool on);
// 5A 5B A 15 05 N, then the queue.
FrameAndQueue TargetedRestartFrame(const ResolvedTarget& target);

// The display items a device shows: S = 1 stores them as its power-on setting;
// mask bit 0 scrolling captions, bit 1 static pictures and captions, bit 2 the logo.
struct DisplayItems {
    bool save = true;
    std::uint8_t mask = 7;
};
// 5A 5B A 13 S M N, then the queue.
FrameAndQueue DisplayItemsFrame(const ResolvedTarget& target, DisplayItems items);
// 5A 5B A 14 source N, then the queue; nothing for a source outside 0-7.
std::optional<FrameAndQueue> VideoSourceFrame(const ResolvedTarget& target, int source);

// The display-item list's entries: 0-7 saved with mask = index, 9-16 not saved with
// mask = index - 9; nothing for the two "取消退出" entries (8, 17) or any other index.
std::optional<DisplayItems> DisplayItemsForEntry(int index);
// The function-switch code an other-functions item sends (⒒ 8, ⒙ 9, ⒓ and ⒚ 10,
// ⒔ 12, ⒕ 13, ⒗ 14, ⒘ 15, ⒖ 16, ⒛ 17); nothing for the items that send none.
std::optional<int> SwitchCodeForItem(int itemIndex);

}  // namespace zimu
