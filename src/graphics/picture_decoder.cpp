#include "graphics/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace zimu {

namespace {

bool sizeWithinLimits(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
}

// A JPEG cut short still "decodes": the reader fills the missing part with grey,
// which would come out as a block of ink. A whole file has its end-of-image
// marker after the last start-of-scan marker (scan data never holds FF DA or
// FF D9, the encoder stuffs every FF byte).
bool jpegIsComplete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan) > lastScan;
}

}  // namespace

std::optional<QImage> DecodePicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) {
        return std::nullopt;
    }
    QImageReader reader(path);
    // A reader that does not know its size before decoding is still held to the
    // same budget by Qt's allocation check (4 bytes a pixel, in megabytes).
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize declared = reader.size();
    if (declared.isValid() && !sizeWithinLimits(declared)) {
        return std::nullopt;
    }
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull() || !sizeWithinLimits(image.size())) {
        return std::nullopt;
    }
    if (format == "jpeg" && !jpegIsComplete(path)) {
        return std::nullopt;
    }
    return image;
}

}  // namespace zimu
