#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>

namespace zimu::sim {

// A one-bit picture that a 0x88 download put on the device: rows top to bottom,
// bit 7 the leftmost dot, 1 = ink, as the header announced it.
struct StaticGraphic {
    int bytesPerRow = 0;
    int rows = 0;
    int x = 0;              // dots from the left
    int y = 0;              // lines from the top
    quint8 appearance = 0;  // header byte 11: colour, or background + 32 x colour
    quint8 staticMode = 0;  // header byte 12: 0 picture, 1 temporary, 2 boot
    quint8 bootFlag = 0;    // header byte 14
    int displayTime = 0;    // header bytes 15-16, seconds
    QByteArray dots;        // rows x bytesPerRow bytes, without the check byte
    quint8 check = 0;       // XOR of the dots

    int columns() const { return bytesPerRow * 8; }
    bool dotAt(int column, int row) const;
    // A temporary graphic (static mode 1) is gone after a restart; the others stay.
    bool survivesRestart() const { return staticMode != 1; }

    // One pixel per dot, 1 bit per pixel: ink black, background white.
    QImage toImage() const;
    QJsonObject toJson() const;

    bool operator==(const StaticGraphic&) const = default;
};

}  // namespace zimu::sim
