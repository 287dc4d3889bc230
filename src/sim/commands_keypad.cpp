// The on-screen graphic keypad and the character overlay test: move and resize
// (0xE1), display attribute (0xE2), style (0xE3), save (0xE4), parameter read
// (0xE0), overlay characters (0xE6) and their clearing (0xE7).
#include <QtGlobal>

#include <algorithm>

#include "common/bytes.h"
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

// The single byte every accepted keypad command answers with, except the parameter read.
constexpr quint8 kAck = 0x88;
constexpr int kMaxStyle = 34;

QByteArray Ack() {
    return QByteArray(1, static_cast<char>(kAck));
}

// The check byte at the end of a frame: the XOR of offsets 4 up to it.
std::optional<Outcome> WrongCheckByte(const Frame& frame) {
    // The range stops before the check byte itself: in the 7-byte frame 5A 5B FF E2 g v c, c must
    // equal g XOR v.
    const qsizetype last = frame.bytes.size() - 1;
    const quint8 expected = XorBytes(frame.bytes, 4, last);
    const quint8 sent = frame.at(last);
    if (expected == sent) {
        return std::nullopt;
    }
    return WrongCheck(QStringLiteral("frame"), expected, sent, kWrongHeaderCheck);
}

int Adjusted(int value, int delta) {
    // Clamping to 0..kMaxOsdValue makes repeated steps stop at the edges instead of wrapping.
    return std::clamp(value + delta, 0, kMaxOsdValue);
}

// Move shifts the centre; zoom/adjust changes the size the style has: ←/→ the
// width (the angle for sectors), ↑/↓ the height (the radius for circles and sectors).
QString ApplyStep(OsdGraphic& osd, int direction, bool zoom, int step) {
    // Directions 1 and 2 act horizontally and 3 and 4 vertically; 2 and 3 add the step and 1 and 4
    // subtract it. For a move, the vertical sign flips, so y 100 with direction 3 and step 5
    // becomes 95.
    const bool horizontal = direction <= 2;
    const int delta = (direction == 2 || direction == 3) ? step : -step;
    if (!zoom) {
        int& coordinate = horizontal ? osd.x : osd.y;
        // Up moves towards the top: lines count downwards.
        coordinate = Adjusted(coordinate, horizontal ? delta : -delta);
        return QStringLiteral("moved to %1,%2").arg(osd.x).arg(osd.y);
    }
    // Styles up to 20 have a half-width and a half-height. Styles 21-31 change the radius in both
    // directions. From 32 up, horizontal steps change the angle and vertical steps the radius.
    if (osd.style <= 20) {
        int& size = horizontal ? osd.halfWidth : osd.halfHeight;
        size = Adjusted(size, delta);
        return QStringLiteral("half size %1 x %2").arg(osd.halfWidth).arg(osd.halfHeight);
    }
    if (horizontal && osd.style >= 32) {
        osd.angleHalves = Adjusted(osd.angleHalves, delta);
        return QStringLiteral("angle %1 halves").arg(osd.angleHalves);
    }
    osd.radius = Adjusted(osd.radius, delta);
    return QStringLiteral("radius %1").arg(osd.radius);
}

Outcome MoveResize(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = WrongCheckByte(frame)) {
        return *wrong;
    }
    const int sub = frame.at(4);
    const int direction = frame.at(5);
    const int mode = frame.at(6);
    // Layout: sub-function at 4, direction 1-4 at 5, mode 0 (move) or 1 (zoom) at 6, step word at
    // 7-8, check at 9. The check byte is tested before any of these.
    if (sub != 0x01) {
        return Outcome::ignore(QStringLiteral("sub-function 0x01 expected, got %1")
                                   .arg(ByteName(static_cast<quint8>(sub))));
    }
    if (direction < 1 || direction > 4 || mode > 1) {
        return Outcome::ignore(
            QStringLiteral("direction %1 or mode %2 out of range").arg(direction).arg(mode));
    }
    // Mode 1 selects zoom and mode 0 a move; anything above 1 was refused above.
    const QString note = ApplyStep(device.state().osd, direction, mode == 1, frame.word(7));
    return Outcome::accept(Ack(), note);
}

Outcome DisplayAttribute(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = WrongCheckByte(frame)) {
        return *wrong;
    }
    const int group = frame.at(4);
    const int value = frame.at(5);
    OsdGraphic& osd = device.state().osd;
    // Group 0 is brightness 0-6, group 1 the data overlay, group 2 the OSD. Any other group, or a
    // value out of its range, is ignored with nothing changed.
    if (group == 0 && value <= 6) {
        osd.brightness = value;
        return Outcome::accept(Ack(), QStringLiteral("brightness %1").arg(value));
    }
    if (group == 1 && value <= 1) {
        osd.dataOverlay = value == 1;
        return Outcome::accept(Ack(), value == 1 ? QStringLiteral("data overlay on")
                                                 : QStringLiteral("data overlay off"));
    }
    if (group == 2 && value <= 1) {
        // The OSD group is inverted: value 0 shows the OSD and 1 hides it.
        osd.osdShown = value == 0;
        return Outcome::accept(Ack(),
                               value == 0 ? QStringLiteral("OSD on") : QStringLiteral("OSD off"));
    }
    return Outcome::ignore(QStringLiteral("no attribute group %1 value %2").arg(group).arg(value));
}

Outcome GraphicStyle(VirtualDevice& device, const Frame& frame) {
    // This 5-byte frame has no check byte, so only the range is tested.
    const int style = frame.at(4);
    if (style > kMaxStyle) {
        return Outcome::ignore(QStringLiteral("style %1 out of range 0-34").arg(style));
    }
    device.state().osd.style = style;
    return Outcome::accept(Ack(), QStringLiteral("style %1").arg(style));
}

Outcome SaveGraphic(VirtualDevice& device, const Frame&) {
    // Copies the whole current graphic state into the saved slot; later changes to osd leave the
    // saved copy as it was.
    device.state().savedOsd = device.state().osd;
    return Outcome::accept(Ack(), QStringLiteral("graphic settings saved"));
}

Outcome ReadParameters(VirtualDevice& device, const Frame&) {
    // The answer is whatever parameterAnswer builds, with no ack byte and no note.
    return Outcome::accept(device.state().osd.parameterAnswer());
}

Outcome OverlayTest(VirtualDevice& device, const Frame& frame) {
    if (auto wrong = WrongCheckByte(frame)) {
        return *wrong;
    }
    // The code-byte count is at offset 5 and the code pairs start at 6, one word each: 4 code
    // bytes give two codes, read from offsets 6 and 8. An odd count is refused after the check has
    // passed.
    const int codeBytes = frame.at(5);
    if (codeBytes % 2 != 0) {
        return Outcome::ignore(QStringLiteral("odd number of code bytes %1").arg(codeBytes));
    }
    OverlayCharacters shown;
    shown.position = frame.at(4);
    for (int i = 0; i < codeBytes / 2; ++i) {
        shown.codes.append(frame.word(6 + 2 * i));
    }
    // Replaces any earlier overlay as a whole, rather than adding to it.
    device.state().overlay = shown;
    return Outcome::accept(
        Ack(),
        QStringLiteral("%1 characters at position %2").arg(shown.codes.size()).arg(shown.position));
}

Outcome ClearCharacters(VirtualDevice& device, const Frame&) {
    device.state().overlay.reset();
    return Outcome::accept(Ack(), QStringLiteral("characters cleared"));
}

}  // namespace

void AddKeypadCommands(CommandTable& table) {
    table.add(FixedCommand(0xE0, "read graphic parameters", 4, ReadParameters));
    table.add(FixedCommand(0xE1, "move / resize step", 10, MoveResize));
    table.add(FixedCommand(0xE2, "display attribute", 7, DisplayAttribute));
    table.add(FixedCommand(0xE3, "graphic style", 5, GraphicStyle));
    table.add(FixedCommand(0xE4, "save graphic settings", 4, SaveGraphic));
    table.add(FixedCommand(0xE7, "clear characters", 4, ClearCharacters));

    // 5A 5B FF E6 p 2n, then 2n code bytes and the check.
    CommandSpec overlay = FixedCommand(0xE6, "overlay test", 7, OverlayTest);
    // The length depends on byte 5, so the shape is decided once 6 bytes are in: 2n = 4 gives 7 +
    // 4 = 11 bytes, with codes at 6-9 and the check at 10.
    overlay.decideAt = 6;
    overlay.shape = [](const QByteArray& head) {
        return FixedShape(7 + static_cast<quint8>(head.at(5)));
    };
    table.add(overlay);
}

}  // namespace zimu::sim
