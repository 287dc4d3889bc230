#include "graphics/ink_threshold.h"

#include <cmath>

namespace zimu {

namespace {
constexpr std::int64_t kPictureBase = 0xD64000;  // 14,041,088
constexpr std::int64_t kQrBase = 0xD75FFF;       // 14,114,815
constexpr std::int64_t kGrayStep = 4096;
constexpr std::int64_t kWhite = 0xFFFFFF;

// n < base + step x T holds for a whole n exactly when n < ceil(base + step x T).
InkThreshold ExactThreshold(std::int64_t base, double grayAdjust) {
    return {base +
            static_cast<std::int64_t>(std::ceil(static_cast<double>(kGrayStep) * grayAdjust))};
}
}  // namespace

InkThreshold PictureInkThreshold(double grayAdjust) {
    return ExactThreshold(kPictureBase, grayAdjust);
}

InkThreshold LogoInkThreshold(double grayAdjust) {
    return ExactThreshold(kPictureBase, grayAdjust);
}

InkThreshold QrInkThreshold(double grayAdjust) {
    return ExactThreshold(kQrBase, grayAdjust);
}

InkThreshold CharacterInkThreshold() {
    return {kWhite};
}

}  // namespace zimu
