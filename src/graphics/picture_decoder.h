#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace zimu {

// The largest picture that is decoded at all. Fitting shrinks every picture to at
// most 1024 columns, so anything bigger than a large camera photo is refused
// before its pixels are allocated.
inline constexpr qint64 kMaxPicturePixels = 50'000'000;
inline constexpr int kMaxPictureSide = 20'000;

// Decodes a picture file (BMP, GIF, JPEG, ICO, PNG, or anything else Qt's image
// readers know; PNG through libpng directly) into a 32-bit image. Nothing when the
// file is missing, empty, not a picture, damaged beyond decoding, or declares a size
// above the limits (OversizedPicture tells that case apart). The decoders' own messages
// (libpng's, libjpeg's, Qt's image readers') never reach stderr: callers say what failed.
std::optional<QImage> DecodePicture(const QString& path);

// The size a picture file declares when it is beyond the limits above, read from its
// header only (nothing is decoded or allocated); nothing for a picture within them, a
// file that declares no size, or no picture at all.
std::optional<QSize> OversizedPicture(const QString& path);

// A picture decoded for drawing at a known size: image is either the whole
// picture or, where the reader can decode at reduced scale, already the drawn size.
struct DecodedPicture {
    QImage image;
    QSize pictureSize;  // the picture's own size, as its file declares it
};

// Decodes like DecodePicture, but a picture that drawnSize(its own size) shrinks
// is decoded straight at that size when its reader supports it (JPEG does, at a
// fraction of the memory and time), instead of whole and then shrunk.
std::optional<DecodedPicture> DecodePictureForDrawing(
    const QString& path, const std::function<QSize(QSize pictureSize)>& drawnSize);

}  // namespace zimu
