#include "sim/param_block.h"

#include <algorithm>

#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr quint8 kRepeatEndlessly = 26;
constexpr quint8 kNoBackground = 16;
constexpr quint8 kNoBrightness = 0x80;  // a look byte with bit 7 set reports no brightness

// The static layer as the block describes it.
struct StaticArea {
    int widthBytes = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    quint8 look = kNoBrightness;
};

StaticArea StaticAreaOf(const DeviceState& state) {
    if (state.staticCaption) {
        const StaticCaption& caption = *state.staticCaption;
        return {caption.widthBytes(), caption.heightLines(), caption.x, caption.y, caption.look};
    }
    if (state.shownGraphic) {
        const StaticGraphic& graphic = *state.shownGraphic;
        return {graphic.bytesPerRow, graphic.rows, graphic.x, graphic.y, graphic.appearance};
    }
    return {};
}

int BootStaticSeconds(const DeviceState& state) {
    if (state.storedStaticCaption) {
        return state.storedStaticCaption->displayTime.seconds;
    }
    return state.storedGraphic ? state.storedGraphic->displayTime : 0;
}

void PutByte(QByteArray& block, qsizetype offset, int value) {
    block[offset] = static_cast<char>(std::clamp(value, 0, 0xFF));
}

void PutWord(QByteArray& block, qsizetype offset, int value) {
    const int word = std::clamp(value, 0, 0xFFFF);
    block[offset] = static_cast<char>(word >> 8);
    block[offset + 1] = static_cast<char>(word & 0xFF);
}

}  // namespace

QByteArray ParamBlock(const DeviceState& state) {
    QByteArray block(kParamBlockLength, '\0');
    PutByte(block, 0, kRepeatEndlessly);
    PutByte(block, 4, kNoBackground);
    // Display items: bit 0 scrolling, bit 1 static, the same bits as the device's mask.
    PutByte(block, 7, state.displayMask & 0x03);
    PutWord(block, 19, BootStaticSeconds(state));
    PutByte(block, 27, kNoBrightness);  // no logo

    const StaticArea area = StaticAreaOf(state);
    PutByte(block, 28, area.widthBytes);
    PutWord(block, 29, area.height);
    PutByte(block, 31, area.x);  // one byte: larger offsets read back as 255
    PutWord(block, 32, area.y);
    PutByte(block, 34, area.look);
    PutByte(block, 38, 1);  // the interval function is on (with no interval time set)
    return block;
}

}  // namespace zimu::sim
