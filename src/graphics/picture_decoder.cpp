#include "graphics/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "graphics/picture_completeness.h"

namespace zimu {

namespace {

bool SizeWithinLimits(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
}

// The file's bytes are mapped rather than copied where the system allows.
bool FileIsComplete(const QString& path, const QByteArray& format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    if (const uchar* mapped = file.map(0, file.size())) {
        const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                   static_cast<qsizetype>(file.size()));
        return PictureFileIsComplete(bytes, format);
    }
    return PictureFileIsComplete(file.readAll(), format);
}

// The reader's size is that of the stored pixels; a rotation it applies on read swaps the sides.
bool ReaderSwapsSides(const QImageReader& reader) {
    return reader.autoTransform() &&
           (reader.transformation() & QImageIOHandler::TransformationRotate90);
}

QSize SwappedIf(bool swap, QSize size) {
    return swap ? size.transposed() : size;
}

// Asks the reader for the drawn size when that is smaller and the reader decodes at reduced scale.
void DecodeAtDrawnSize(QImageReader& reader, QSize pictureSize,
                       const std::function<QSize(QSize)>& drawnSize) {
    if (!drawnSize || !reader.supportsOption(QImageIOHandler::ScaledSize)) {
        return;
    }
    const QSize drawn = drawnSize(pictureSize);
    if (drawn.isEmpty() || drawn == pictureSize || drawn.width() > pictureSize.width() ||
        drawn.height() > pictureSize.height()) {
        return;
    }
    reader.setScaledSize(SwappedIf(ReaderSwapsSides(reader), drawn));
}

std::optional<DecodedPicture> Decode(const QString& path,
                                     const std::function<QSize(QSize)>& drawnSize) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) {
        return std::nullopt;
    }
    QImageReader reader(path);
    // A reader that does not know its size before decoding is still held to the
    // same budget by Qt's allocation check (4 bytes a pixel, in megabytes).
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize declared = reader.size();
    if (declared.isValid() && !SizeWithinLimits(declared)) {
        return std::nullopt;
    }
    const QSize pictureSize = SwappedIf(ReaderSwapsSides(reader), declared);
    if (declared.isValid()) {
        DecodeAtDrawnSize(reader, pictureSize, drawnSize);
    }
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull() || !SizeWithinLimits(image.size())) {
        return std::nullopt;
    }
    // A file cut short decodes with its missing part filled in: refused instead.
    if (!FileIsComplete(path, format)) {
        return std::nullopt;
    }
    const QSize ownSize = reader.scaledSize().isValid() ? pictureSize : image.size();
    return DecodedPicture{std::move(image), ownSize};
}

}  // namespace

std::optional<QImage> DecodePicture(const QString& path) {
    std::optional<DecodedPicture> decoded = Decode(path, {});
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded->image);
}

std::optional<DecodedPicture> DecodePictureForDrawing(
    const QString& path, const std::function<QSize(QSize pictureSize)>& drawnSize) {
    return Decode(path, drawnSize);
}

}  // namespace zimu
