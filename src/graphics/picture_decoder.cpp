#include "graphics/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "graphics/picture_completeness.h"

namespace zimu {

namespace {

bool sizeWithinLimits(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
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
    // A file cut short decodes with its missing part filled in: refused instead.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !pictureFileIsComplete(file.readAll(), format)) {
        return std::nullopt;
    }
    return image;
}

}  // namespace zimu
