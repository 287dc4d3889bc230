#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace zimu {

// Whether bytes begin with the eight bytes of the PNG signature.
bool IsPngData(const QByteArray& bytes);

// The width and height that a PNG's header (its first chunk, IHDR) declares, read
// before anything is decoded or allocated; nothing when bytes are no PNG with a header.
std::optional<QSize> PngDeclaredSize(const QByteArray& bytes);

// Decodes a whole PNG with libpng into a 32-bit image with straight alpha, the samples
// as stored (16-bit samples rounded to 8 bits, no gamma applied), as Qt's reader gives
// them. libpng's errors and warnings are taken by this decoder and never printed.
// Nothing when libpng refuses the data; the caller checks the size first.
std::optional<QImage> DecodePng(const QByteArray& bytes);

}  // namespace zimu
