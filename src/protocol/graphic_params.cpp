#include "protocol/graphic_params.h"

#include "protocol/keypad_frames.h"

namespace zimu {

namespace {

int byteAt(const QByteArray& bytes, qsizetype offset) {
    return static_cast<quint8>(bytes.at(offset));
}

int wordAt(const QByteArray& bytes, qsizetype offset) {
    return byteAt(bytes, offset) * 256 + byteAt(bytes, offset + 1);
}

}  // namespace

std::optional<GraphicParams> parseGraphicParams(const QByteArray& reply) {
    if (reply.size() != kGraphicParamsLength) {
        return std::nullopt;
    }
    GraphicParams params;
    params.style = byteAt(reply, 0);
    params.horizontal = wordAt(reply, 1);
    params.vertical = wordAt(reply, 3);
    params.widthOrAngle = wordAt(reply, 5);
    params.heightOrRadius = wordAt(reply, 7);
    params.black = byteAt(reply, 9) != 0;
    params.dataOverlay = byteAt(reply, 10) != 0;
    return params;
}

}  // namespace zimu
