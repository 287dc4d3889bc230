/*
 * Turns the 12-byte reply to the graphic-parameter read into a GraphicParams, reading single bytes
 * as unsigned values and 16-bit fields high byte first.
 */
#include "protocol/graphic_params.h"

#include "protocol/keypad_frames.h"

namespace zimu {

namespace {

int ByteAt(const QByteArray& bytes, qsizetype offset) {
    return static_cast<quint8>(bytes.at(offset));
}

// Bytes 0x01 0x2C give 1 x 256 + 44 = 300.
int WordAt(const QByteArray& bytes, qsizetype offset) {
    return ByteAt(bytes, offset) * 256 + ByteAt(bytes, offset + 1);
}

}  // namespace

std::optional<GraphicParams> ParseGraphicParams(const QByteArray& reply) {
    // Any other length, an empty reply included, yields nothing, so offsets 0-10 below are always
    // in range.
    if (reply.size() != kGraphicParamsLength) {
        return std::nullopt;
    }
    GraphicParams params;
    params.style = ByteAt(reply, 0);
    params.horizontal = WordAt(reply, 1);
    params.vertical = WordAt(reply, 3);
    params.widthOrAngle = WordAt(reply, 5);
    params.heightOrRadius = WordAt(reply, 7);
    params.black = ByteAt(reply, 9) != 0;
    params.dataOverlay = ByteAt(reply, 10) != 0;
    return params;
}

}  // namespace zimu
