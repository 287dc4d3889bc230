/*
 * Reads single dots of a static graphic, turns its bitmap into a one-bit image and summarises its
 * header fields as JSON.
 */
#include "sim/static_graphic.h"

#include <cstring>

#include "sim/frame.h"

namespace zimu::sim {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

}  // namespace

// Out of range, or beyond a dots array shorter than announced, reads as no ink. Column 10 of row 2
// with bytesPerRow 4 is byte 9, bit 5.
bool StaticGraphic::dotAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns() || row >= rows) {
        return false;
    }
    const qsizetype index = static_cast<qsizetype>(row) * bytesPerRow + column / 8;
    if (index >= dots.size()) {
        return false;
    }
    return (static_cast<quint8>(dots.at(index)) >> (7 - column % 8)) & 1;
}

QImage StaticGraphic::toImage() const {
    if (columns() == 0 || rows == 0) {
        return {};
    }
    // Colour index 1 is ink, so a row of the picture is a row of the image as it stands.
    QImage image(columns(), rows, QImage::Format_Mono);
    // Format_Mono stores the leftmost pixel in bit 7, which matches the dots' layout, so each row
    // is copied byte for byte.
    image.setColorTable({kWhite, kBlack});
    for (int row = 0; row < rows; ++row) {
        // An image row may be padded past bytesPerRow, but the copied bytes already cover every
        // column.
        const QByteArray line = dots.mid(static_cast<qsizetype>(row) * bytesPerRow, bytesPerRow);
        std::memcpy(image.scanLine(row), line.constData(), static_cast<size_t>(line.size()));
    }
    return image;
}

QJsonObject StaticGraphic::toJson() const {
    return QJsonObject{
        {QStringLiteral("columns"), columns()},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("bytes_per_row"), bytesPerRow},
        {QStringLiteral("x"), x},
        {QStringLiteral("y"), y},
        {QStringLiteral("appearance"), appearance},
        {QStringLiteral("static_mode"), staticMode},
        {QStringLiteral("boot"), bootFlag},
        {QStringLiteral("display_time"), displayTime},
        {QStringLiteral("check"), HexText(QByteArray(1, static_cast<char>(check)))},
    };
}

}  // namespace zimu::sim
