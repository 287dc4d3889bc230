#include "graphics/ink_threshold.h"

namespace zimu {

namespace {
constexpr std::int64_t kPictureBase = 0xD64000;  // 14,041,088
constexpr std::int64_t kQrBase = 0xD75FFF;       // 14,114,815
constexpr std::int64_t kGrayStep = 4096;
constexpr std::int64_t kWhite = 0xFFFFFF;
}  // namespace

std::uint32_t ColourNumber(QRgb pixel) {
    return static_cast<std::uint32_t>(qRed(pixel)) |
           (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<std::uint32_t>(qBlue(pixel)) << 16);
}

InkThreshold PictureInkThreshold(int grayAdjust) {
    return {kPictureBase + kGrayStep * grayAdjust};
}

InkThreshold LogoInkThreshold(int grayAdjust) {
    return {kPictureBase + kGrayStep * grayAdjust};
}

InkThreshold QrInkThreshold(int grayAdjust) {
    return {kQrBase + kGrayStep * grayAdjust};
}

InkThreshold CharacterInkThreshold() {
    return {kWhite};
}

}  // namespace zimu
