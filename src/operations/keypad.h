#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "operations/operation_result.h"
#include "protocol/keypad_frames.h"

namespace zimu {

class Operator;
class SerialLink;

// The keypad's and the overlay test's operations: one frame, then the
// acknowledgement 88. A missing or other answer shows "通信错误！" (empty title),
// the arrow keys "错误" under the program's title; nothing is retried.
// Frames: protocol/keypad_frames.h.

// An arrow key: 0xE1 with the step, waits 1550 ms.
OperationResult MoveOrResize(SerialLink& link, Operator& op, ArrowKey key, ArrowMode mode,
                             std::uint16_t step);
// A brightness, data-overlay or OSD key: 0xE2, waits 1000 ms.
OperationResult SetDisplayAttribute(SerialLink& link, Operator& op, DisplayAttribute attribute);
// "保存": 0xE4, waits 3000 ms.
OperationResult SaveGraphicSettings(SerialLink& link, Operator& op);
// The overlay test's "发送": count characters from startCode at position, waits 1000 ms.
OperationResult ShowOverlayTest(SerialLink& link, Operator& op, std::uint8_t position,
                                std::uint16_t startCode, std::uint8_t count);
// The overlay test's "清除": 0xE7, waits 1000 ms.
OperationResult ClearOverlayTest(SerialLink& link, Operator& op);

// A style key or "MU": the style the display shows afterwards (nothing when it
// stays), and how sending it went.
struct StyleChange {
    std::optional<int> newStyle;
    OperationResult status;
};
enum class StyleStep { Up, Down };
// Called with the new style before its frame goes out, so that the display shows
// it before any box about the send.
using ShowStyle = std::function<void(int style)>;
// "图形样式↑" / "图形样式↓" from the displayed style: one step within 0-34, sent
// as 0xE3 to address (the address byte the last target resolution left). At the
// ends (or from a style outside 0-34) nothing is sent or shown: refused, no message.
StyleChange StepGraphicStyle(SerialLink& link, Operator& op, int currentStyle, StyleStep step,
                             std::uint8_t address, const ShowStyle& showStyle = {});
// "MU": reads the device's style (0xE0, 12 bytes within 1550 ms) and sends the next
// one (34 wraps to 0) as 0xE3. Without a 12-byte answer "通信错误！" is shown and no
// style is sent.
StyleChange NextGraphicStyle(SerialLink& link, Operator& op, std::uint8_t address,
                             const ShowStyle& showStyle = {});

}  // namespace zimu
