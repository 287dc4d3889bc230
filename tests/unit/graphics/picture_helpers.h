#pragma once

#include <QImage>
#include <QString>

#include <functional>

#include "graphics/drawing_surface.h"

namespace zimu::test {

// The committed sample pictures.
QString FixturePath(const QString& name);

// Writes a width x height PNG (white, with black where isBlack says) and returns its path.
QString WritePicture(const QString& dir, const QString& name, int width, int height,
                     const std::function<bool(int x, int y)>& isBlack = {});

// A surface of the given size, white, with black where isBlack says.
DrawingSurface SurfaceWith(int width, int height, const std::function<bool(int x, int y)>& isBlack);

// Counts of non-white pixels, in the whole surface or a rectangle of it.
int InkPixels(const QImage& image, const QRect& area);
int InkPixels(const QImage& image);
// First and last row holding a non-white pixel; -1 when there is none.
int FirstInkRow(const QImage& image);
int LastInkRow(const QImage& image);

}  // namespace zimu::test
