#pragma once

#include <QByteArray>

#include <cstdint>

namespace zimu {

// A packed one-bit picture: rows top to bottom, bytes of a row left to right,
// bit 7 the leftmost dot, 1 = ink. Bytes run on from row to row without padding,
// so a width that is not a multiple of 8 shares bytes between rows.
struct DotMatrix {
    int columns = 0;         // W': width in logical columns
    int rows = 0;            // H
    QByteArray data;         // rows x columns / 8 bytes
    std::uint8_t check = 0;  // XOR of every data byte

    int bytesPerRow() const { return columns / 8; }
    // The data followed by its check byte: what is written to the device.
    QByteArray withCheck() const;
    // The dot of column x, row y as packed (false beyond the packed data).
    bool dotAt(int x, int y) const;
};

}  // namespace zimu
