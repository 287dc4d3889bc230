#include "graphics/fit_picture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "graphics/picture_decoder.h"
#include "graphics/text_lines.h"

namespace zimu {

namespace {

// Halves go to the even neighbour, as the scaled height always has.
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

constexpr int kTitleFirstTop = 2;
constexpr int kTitleLineGap = 2;
constexpr int kBandBelowPicture = 8;

}  // namespace

FittedSize FitSize(QSize pictureSize, int heightLimit, int widthCap) {
    const double w = pictureSize.width();
    const double h = pictureSize.height();
    FittedSize fitted;
    if (h > heightLimit) {
        const double scaledWidth = w / h * heightLimit;
        if (scaledWidth > widthCap) {
            fitted = {static_cast<double>(widthCap), RoundHalfEven(h / w * widthCap)};
        } else {
            fitted = {scaledWidth, heightLimit};
        }
    } else if (w <= widthCap) {
        fitted = {w, pictureSize.height()};
    } else {
        fitted = {static_cast<double>(widthCap), RoundHalfEven(h / w * widthCap)};
    }
    // A very flat picture must still keep one row.
    fitted.height = std::max(fitted.height, 1);
    return fitted;
}

int SurfaceColumns(double fittedWidth) {
    return std::max(1, static_cast<int>(std::lround(fittedWidth)));
}

int PictureTopBelowTitle(const TitleBand& title) {
    const int lines = title.text.isEmpty() ? 0 : std::clamp(title.displayedLines, 1, 2);
    return lines * (lines + 15) + kBandBelowPicture;
}

FitOutcome FitPicture(DrawingSurface& surface, const QString& path, int heightLimit, int widthCap,
                      const std::optional<TitleBand>& title) {
    if (heightLimit < 1 || widthCap < 1) {
        return FitOutcome::InvalidLimits;
    }
    // Decoded before the surface is touched: a file that cannot be read is a missing file.
    // A picture that will be shrunk is decoded at the drawn size where the reader can.
    const std::optional<DecodedPicture> picture =
        DecodePictureForDrawing(path, [&](QSize pictureSize) {
            const FittedSize drawn = FitSize(pictureSize, heightLimit, widthCap);
            return QSize(SurfaceColumns(drawn.width), drawn.height);
        });
    if (!picture) {
        return FitOutcome::NoPicture;
    }
    const FittedSize fitted = FitSize(picture->pictureSize, heightLimit, widthCap);
    const int columns = SurfaceColumns(fitted.width);
    const int top = title ? PictureTopBelowTitle(*title) : 0;
    const int rows = title ? fitted.height + top + kBandBelowPicture : fitted.height;

    if (!surface.reset(columns, rows) || surface.isEmpty()) {
        return FitOutcome::SurfaceFailed;
    }
    if (title && !title->text.isEmpty()) {
        DrawTextLines(surface, title->text, title->fontFamily, title->sizePx, false, kTitleFirstTop,
                      kTitleLineGap);
    }
    QPainter painter(&surface.image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, top, columns, fitted.height), picture->image);
    return FitOutcome::Fitted;
}

}  // namespace zimu
