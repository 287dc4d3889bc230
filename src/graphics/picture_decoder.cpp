#include "graphics/picture_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtGlobal>

#include <cstring>

#include "graphics/picture_completeness.h"
#include "graphics/png_decoder.h"

namespace zimu {

namespace {

bool SizeWithinLimits(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
}

// A file's bytes, mapped rather than copied where the system allows; they stay valid
// while the file object lives.
class FileBytes {
  public:
    explicit FileBytes(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::ReadOnly)) {
            return;
        }
        if (const uchar* mapped = file_.map(0, file_.size())) {
            bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                             static_cast<qsizetype>(file_.size()));
        } else {
            bytes_ = file_.readAll();
        }
        opened_ = true;
    }
    bool opened() const { return opened_; }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QFile file_;
    QByteArray bytes_;
    bool opened_ = false;
};

bool FileIsComplete(const QString& path, const QByteArray& format) {
    const FileBytes file(path);
    return file.opened() && PictureFileIsComplete(file.bytes(), format);
}

// The first bytes of a file, enough for a PNG's signature and header.
QByteArray FileHead(const QString& path) {
    constexpr qint64 kHeadBytes = 24;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kHeadBytes) : QByteArray();
}

// Qt's image readers (and libjpeg through them) log what they find wrong in a file
// under "qt.gui.imageio"; the caller reports a picture it cannot use in its own words.
QtMessageHandler handlerBeforeQuietImageIo = nullptr;

void DropImageIoMessages(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (context.category != nullptr &&
        std::strncmp(context.category, "qt.gui.imageio", std::strlen("qt.gui.imageio")) == 0) {
        return;
    }
    if (handlerBeforeQuietImageIo != nullptr) {
        handlerBeforeQuietImageIo(type, context, message);
    }
}

void QuietImageIoMessages() {
    static const bool installed = [] {
        handlerBeforeQuietImageIo = qInstallMessageHandler(DropImageIoMessages);
        return true;
    }();
    static_cast<void>(installed);
}

// PNG goes to libpng directly: Qt's reader leaves libpng's own error handler in place,
// which prints every error of a damaged file on stderr.
std::optional<DecodedPicture> DecodePngFile(const QString& path) {
    const FileBytes file(path);
    const std::optional<QSize> declared = PngDeclaredSize(file.bytes());
    if (!declared || !SizeWithinLimits(*declared)) {
        return std::nullopt;
    }
    std::optional<QImage> image = DecodePng(file.bytes());
    if (!image || image->size() != *declared || !PictureFileIsComplete(file.bytes(), "png")) {
        return std::nullopt;
    }
    return DecodedPicture{std::move(*image), *declared};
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
    QuietImageIoMessages();
    if (IsPngData(FileHead(path))) {
        return DecodePngFile(path);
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

std::optional<QSize> OversizedPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) {
        return std::nullopt;
    }
    QuietImageIoMessages();
    const QByteArray head = FileHead(path);
    std::optional<QSize> declared;
    if (IsPngData(head)) {
        declared = PngDeclaredSize(head);
    } else {
        const QImageReader reader(path);
        const QSize size = reader.size();
        if (size.isValid()) {
            declared = SwappedIf(ReaderSwapsSides(reader), size);
        }
    }
    if (!declared || SizeWithinLimits(*declared)) {
        return std::nullopt;
    }
    return declared;
}

std::optional<DecodedPicture> DecodePictureForDrawing(
    const QString& path, const std::function<QSize(QSize pictureSize)>& drawnSize) {
    return Decode(path, drawnSize);
}

}  // namespace zimu
