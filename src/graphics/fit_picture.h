#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "graphics/drawing_surface.h"

namespace zimu {

inline constexpr int kDownloadWidthCap = 1024;  // picture, logo and QR downloads
inline constexpr int kReadBackWidthCap = 880;   // graphic read-back

// Shown (title "错误2", error icon) when the surface cannot take the picture.
inline constexpr char16_t kSurfaceErrorText[] = u"出现错误！";
inline constexpr char16_t kSurfaceErrorTitle[] = u"错误2";

// The size a picture of pictureSize is drawn at: scaled down to the height
// limit, then to the width cap, never enlarged. width is fractional only when
// the height limit alone decided it.
struct FittedSize {
    double width = 0;
    int height = 0;
};
FittedSize FitSize(QSize pictureSize, int heightLimit, int widthCap);

// Whole pixels of the surface for a fitted width (nearest, at least 1).
int SurfaceColumns(double fittedWidth);

// The text band above a QR picture: its text, the number of lines the title box
// shows (its own word wrap included), and the font of the QR panel.
struct TitleBand {
    QString text;
    int displayedLines = 0;
    QString fontFamily;
    int sizePx = 0;
};
// Top of the picture below a title band: 8, 24 or 42 for no text, one line, two or more.
int PictureTopBelowTitle(const TitleBand& title);

enum class FitOutcome {
    Fitted,         // the surface holds the fitted picture
    NoPicture,      // missing, empty, undecodable or oversized file: surface untouched
    InvalidLimits,  // height limit or width cap below 1: surface untouched
    SurfaceFailed,  // the surface could not be allocated: cleared, nothing drawn
};

// Clears the surface, sizes it to the fitted picture (plus the title band when
// given) and draws the picture scaled into it; transparent parts stay white.
FitOutcome FitPicture(DrawingSurface& surface, const QString& path, int heightLimit, int widthCap,
                      const std::optional<TitleBand>& title = std::nullopt);

}  // namespace zimu
