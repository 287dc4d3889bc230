// Read-backs addressed to one device: 84 FE answers the scrolling caption with the
// parameter block, 90 55 09 the static layer (a text caption, or a picture's size).
#include "sim/command_table.h"
#include "sim/param_block.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr quint8 kCaptionAndParameters = 0xFE;
constexpr quint8 kTextCaption = 0x01;
constexpr quint8 kPicture = 0x02;
constexpr quint8 kSmallDots = 0x20;  // 32 x 32 dots per character
constexpr quint8 kLargeDots = 0x30;  // 48 x 48

void AppendWord(QByteArray& bytes, qsizetype value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

// L (2 bytes), the font, then the caption bytes and the parameter block.
Outcome CaptionAndParameters(VirtualDevice& device, const Frame& frame) {
    if (frame.at(4) != kCaptionAndParameters) {
        return Outcome::ignore(
            QStringLiteral("unknown sub-function %1").arg(ByteName(frame.at(4))));
    }
    const DeviceState& state = device.state();
    const QByteArray caption =
        state.scrollingCaption ? state.scrollingCaption->bytes : QByteArray();
    QByteArray reply;
    AppendWord(reply, caption.size());
    reply.append(static_cast<char>(state.scrollingCaption ? state.scrollingCaption->font : 0));
    reply.append(caption);
    reply.append(ParamBlock(state));
    return Outcome::accept(reply);
}

// Four header bytes: kind, dot size or bytes per row, length or rows; a text
// caption's bytes follow as they were sent. 00 00 00 00: nothing static shown.
Outcome StaticReadBack(VirtualDevice& device, const Frame& frame) {
    if (frame.parameters() != QByteArray("\x55\x09", 2)) {
        return Outcome::ignore(
            QStringLiteral("parameters 5509 expected, got %1").arg(HexText(frame.parameters())));
    }
    const DeviceState& state = device.state();
    QByteArray reply;
    if (state.staticCaption) {
        const StaticCaption& caption = *state.staticCaption;
        reply.append(static_cast<char>(kTextCaption));
        reply.append(static_cast<char>(caption.font == 1 ? kSmallDots : kLargeDots));
        AppendWord(reply, caption.bytes.size());
        reply.append(caption.bytes);
    } else if (state.shownGraphic) {
        reply.append(static_cast<char>(kPicture));
        reply.append(static_cast<char>(state.shownGraphic->bytesPerRow));
        AppendWord(reply, state.shownGraphic->rows);
    } else {
        reply = QByteArray(4, '\0');
    }
    return Outcome::accept(reply);
}

}  // namespace

void AddReadBackCommands(CommandTable& table) {
    table.add(FixedCommand(0x84, "read caption and parameters", 5, CaptionAndParameters));
    table.add(FixedCommand(0x90, "read static caption", 6, StaticReadBack));
}

}  // namespace zimu::sim
