// The short switches sent to the current targets: display items and function
// switches, video source, captions off/on.
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

// The switches that show or hide a layer; the intermittence codes change no layer.
void ApplySwitch(DeviceState& state, int code) {
    // Codes 9, 10 and 16 switch the scrolling layer, 12 and 13 the static layer, and 14 and 15 the
    // logo. Codes 8, 11 and 17 are recorded by the caller but change no layer here.
    switch (code) {
        case 9:
            state.scrollingSwitchedOn = false;
            break;
        case 10:
        case 16:
            state.scrollingSwitchedOn = true;
            break;
        case 12:
            state.staticSwitchedOn = false;
            break;
        case 13:
            state.staticSwitchedOn = true;
            break;
        case 14:
            state.logoSwitchedOn = false;
            break;
        case 15:
            state.logoSwitchedOn = true;
            break;
        default:
            break;
    }
}

// Byte 4 is the save flag and byte 5 the value. Save 0 with a value of 8 to 17 is a function
// switch; save 0 or 1 with a value of 0 to 7 sets the display mask, and save 1 also stores it.
// Example: 01 05 sets and saves mask 5, while 01 09 is ignored.
Outcome DisplayOrSwitch(VirtualDevice& device, const Frame& frame) {
    const int save = frame.at(4);
    const int value = frame.at(5);
    DeviceState& state = device.state();
    if (save == 0 && value >= 8 && value <= 17) {
        state.lastFunctionSwitch = value;
        ApplySwitch(state, value);
        return Outcome::accept({}, QStringLiteral("function switch %1").arg(value));
    }
    if ((save == 0 || save == 1) && value <= 7) {
        state.displayMask = value;
        if (save == 1) {
            state.savedDisplayMask = value;
        }
        return Outcome::accept({}, QStringLiteral("display items %1%2")
                                       .arg(value)
                                       .arg(save == 1 ? QStringLiteral(", saved") : QString()));
    }
    return Outcome::ignore(
        QStringLiteral("no display item or switch %1 %2")
            .arg(ByteName(static_cast<quint8>(save)), ByteName(static_cast<quint8>(value))));
}

// Sources 0 to 7 are accepted; anything higher leaves the current source unchanged.
Outcome VideoSource(VirtualDevice& device, const Frame& frame) {
    const int source = frame.at(4);
    if (source > 7) {
        return Outcome::ignore(QStringLiteral("video source %1 out of range").arg(source));
    }
    device.state().videoSource = source;
    return Outcome::accept({}, QStringLiteral("video source %1").arg(source));
}

// Only 0 and 1 are valid; the flag turns all captions off or on at once.
Outcome CaptionsOnOff(VirtualDevice& device, const Frame& frame) {
    const int on = frame.at(4);
    if (on > 1) {
        return Outcome::ignore(QStringLiteral("captions switch %1 is neither 0 nor 1").arg(on));
    }
    device.state().captionsOn = on == 1;
    return Outcome::accept(
        {}, on == 1 ? QStringLiteral("captions on") : QStringLiteral("captions off"));
}

}  // namespace

// Display items carry a 7-byte head with the queue count at offset 6; the two other switches have
// 6 bytes with the count at offset 5.
void AddSwitchCommands(CommandTable& table) {
    table.add(QueuedCommand(0x13, "display items / function switch", 7, 6, DisplayOrSwitch));
    table.add(QueuedCommand(0x14, "video source", 6, 5, VideoSource));
    table.add(QueuedCommand(0x19, "captions off / on", 6, 5, CaptionsOnOff));
}

}  // namespace zimu::sim
