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

StaticArea staticArea(const DeviceState& state) {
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

int bootStaticSeconds(const DeviceState& state) {
    if (state.storedStaticCaption) {
        return state.storedStaticCaption->displayTime.seconds;
    }
    return state.storedGraphic ? state.storedGraphic->displayTime : 0;
}

void putByte(QByteArray& block, qsizetype offset, int value) {
    block[offset] = static_cast<char>(std::clamp(value, 0, 0xFF));
}

void putWord(QByteArray& block, qsizetype offset, int value) {
    const int word = std::clamp(value, 0, 0xFFFF);
    block[offset] = static_cast<char>(word >> 8);
    block[offset + 1] = static_cast<char>(word & 0xFF);
}

}  // namespace

QByteArray paramBlock(const DeviceState& state) {
    QByteArray block(kParamBlockLength, '\0');
    putByte(block, 0, kRepeatEndlessly);
    putByte(block, 4, kNoBackground);
    // Display items: bit 0 scrolling, bit 1 static, the same bits as the device's mask.
    putByte(block, 7, state.displayMask & 0x03);
    putWord(block, 19, bootStaticSeconds(state));
    putByte(block, 27, kNoBrightness);  // no logo

    const StaticArea area = staticArea(state);
    putByte(block, 28, area.widthBytes);
    putWord(block, 29, area.height);
    putByte(block, 31, area.x);  // one byte: larger offsets read back as 255
    putWord(block, 32, area.y);
    putByte(block, 34, area.look);
    putByte(block, 38, 1);  // the interval function is on (with no interval time set)
    return block;
}

}  // namespace zimu::sim
