#pragma once

#include <QImage>

#include <cstdint>

namespace zimu {

// The off-screen bitmap on which every picture is prepared before it is packed:
// white background, black ink, origin top left. Its logical width may differ
// from its pixel width after PackDots stretched it to a multiple of 16; logical
// column x then reads the pixel at the proportional position.
class DrawingSurface {
  public:
    static constexpr QRgb kBackground = 0xFFFFFFFF;  // white
    static constexpr QRgb kInk = 0xFF000000;         // black

    // Resizes to width x height pixels, all white, one logical column per pixel.
    // A size below 1 in either direction leaves an empty surface. False when the
    // bitmap could not be allocated (the surface is then empty).
    bool reset(int width, int height);
    // All white again, same size and scale.
    void clear();

    int pixelWidth() const { return image_.width(); }
    int height() const { return image_.height(); }
    int logicalWidth() const { return logicalWidth_; }
    // Stretches the horizontal scale so that columns logical columns span the pixel width.
    void setLogicalWidth(int columns);
    bool isEmpty() const { return image_.isNull(); }

    // Colour number 0x00BBGGRR of the pixel under logical column x of row y.
    std::uint32_t colourNumberAt(int logicalX, int y) const;
    // The pixel column that logical column x reads (nearest, centre sampling).
    int pixelColumn(int logicalX) const;

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

  private:
    QImage image_;
    int logicalWidth_ = 0;
};

}  // namespace zimu
