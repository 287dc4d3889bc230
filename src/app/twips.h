#pragma once

#include <QRect>

namespace zimu::app {

// Window positions are given in 1/1440 inch ("twips"); 15 of them make one pixel
// at 96 dots per inch. Every position goes through here so that a screen with
// another dpi gets the same physical layout.
class Twips {
  public:
    explicit Twips(double dotsPerInch = 96.0);

    // The dots per inch of the primary screen (96 when there is none).
    static Twips forScreen();

    int px(int twips) const;
    int tw(int pixels) const;
    QRect rect(int left, int top, int width, int height) const;

    // Twips in one screen pixel (1440 / dpi): the pixel factor of the picture code.
    double pixelFactor() const { return 1440.0 / dotsPerInch_; }
    double dotsPerInch() const { return dotsPerInch_; }

  private:
    double dotsPerInch_;
};

// The window sizes of the layout include the title bar and the borders; the
// inner area is this much smaller (a fixed single border and one caption line).
inline constexpr int kNonClientWidthTwips = 90;
inline constexpr int kNonClientHeightTwips = 480;

// Converts a position given in pixels at 96 dpi into twips.
constexpr int FromPx96(int pixels) {
    return pixels * 15;
}

}  // namespace zimu::app
