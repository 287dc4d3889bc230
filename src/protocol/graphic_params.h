#pragma once

#include <QByteArray>

#include <optional>

namespace zimu {

// The 12-byte answer to the graphic-parameter read 0xE0: the on-screen graphic's
// style, place, size, colour and data overlay. 16-bit fields are high byte first;
// bytes 5-6 are the half width (styles 0-20) or the angle in half units (32-34),
// bytes 7-8 the half height (0-20) or the radius (21-34).
struct GraphicParams {
    int style = 0;
    int horizontal = 0;
    int vertical = 0;
    int widthOrAngle = 0;
    int heightOrRadius = 0;
    bool black = false;        // byte 9: 0 white, other black
    bool dataOverlay = false;  // byte 10: 0 off, other on
};

// The answer read, or nothing when it is not exactly 12 bytes.
std::optional<GraphicParams> ParseGraphicParams(const QByteArray& reply);

}  // namespace zimu
