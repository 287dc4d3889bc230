#pragma once

#include <QImage>
#include <QString>

#include <functional>

#include "graphics/drawing_surface.h"

namespace zimu::test {

// The committed sample pictures.
QString fixturePath(const QString& name);

// Writes a width x height PNG (white, with black where isBlack says) and returns its path.
QString writePicture(const QString& dir, const QString& name, int width, int height,
                     const std::function<bool(int x, int y)>& isBlack = {});

// A surface of the given size, white, with black where isBlack says.
DrawingSurface surfaceWith(int width, int height, const std::function<bool(int x, int y)>& isBlack);

// Counts of non-white pixels, in the whole surface or a rectangle of it.
int inkPixels(const QImage& image, const QRect& area);
int inkPixels(const QImage& image);
// First and last row holding a non-white pixel; -1 when there is none.
int firstInkRow(const QImage& image);
int lastInkRow(const QImage& image);

}  // namespace zimu::test
