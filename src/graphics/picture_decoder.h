#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace zimu {

// The largest picture that is decoded at all. Fitting shrinks every picture to at
// most 1024 columns, so anything bigger than a large camera photo is refused
// before its pixels are allocated.
inline constexpr qint64 kMaxPicturePixels = 50'000'000;
inline constexpr int kMaxPictureSide = 20'000;

// Decodes a picture file (BMP, GIF, JPEG, ICO, PNG, or anything else Qt's image
// readers know) into a 32-bit image. Nothing when the file is missing, empty,
// not a picture, damaged beyond decoding, or declares a size above the limits;
// callers treat all of these like a missing file.
std::optional<QImage> DecodePicture(const QString& path);

}  // namespace zimu
