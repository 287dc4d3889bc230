#pragma once

#include <QRgb>

#include <cstdint>

namespace zimu {

// Colour number of a pixel as the device programs count it: red + 256 x green +
// 65536 x blue (0x00BBGGRR); white is 16,777,215. Inline: packing asks it of every pixel.
inline std::uint32_t ColourNumber(QRgb pixel) {
    return static_cast<std::uint32_t>(qRed(pixel)) |
           (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<std::uint32_t>(qBlue(pixel)) << 16);
}

// A pixel is an ink dot when its colour number is strictly below the threshold.
struct InkThreshold {
    std::int64_t value = 0;
};

inline bool IsInk(std::uint32_t colourNumber, InkThreshold threshold) {
    return static_cast<std::int64_t>(colourNumber) < threshold.value;
}

// Thresholds of the callers; grayAdjust is the "灰度调整" / "灰度阀值" value (-650 to
// 650) as typed, fractions included: a colour number is ink when it lies below
// base + 4096 x T, so the stored whole-number threshold is that value rounded up.
InkThreshold PictureInkThreshold(double grayAdjust);  // 0xD64000 + 4096 x T
InkThreshold LogoInkThreshold(double grayAdjust);     // 0xD64000 + 4096 x T
InkThreshold QrInkThreshold(double grayAdjust);       // 0xD75FFF + 4096 x T
InkThreshold CharacterInkThreshold();                 // everything but pure white

}  // namespace zimu
