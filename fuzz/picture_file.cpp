// Picture files the operator chooses: the completeness check of each format on the
// bytes, the PNG decoder (libpng) on the bytes, and the decoder's entry and the header
// size check on the file. The first byte chooses the file's extension and whether the
// picture is also decoded whole.
#include <QImage>
#include <QSize>

#include "fuzz_support.h"
#include "graphics/picture_completeness.h"
#include "graphics/picture_decoder.h"
#include "graphics/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    if (size == 0) {
        return 0;
    }
    const QByteArray bytes = fuzz::InputBytes(data + 1, size - 1);
    for (const char* format : {"bmp", "gif", "jpeg", "png", "ico"}) {
        (void)PictureFileIsComplete(bytes, format);
    }
    // The PNG decoder runs only on sizes its caller allows.
    if (const std::optional<QSize> declared = PngDeclaredSize(bytes);
        declared && static_cast<qint64>(declared->width()) * declared->height() <= 1 << 20) {
        const std::optional<QImage> png = DecodePng(bytes);
        if (png && png->size() != *declared) {
            __builtin_trap();  // a decoded PNG has the size its header declares
        }
    }
    const char* extensions[] = {"bmp", "gif", "jpg", "png", "ico", "BMP", "jpeg", "txt"};
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.reset();
    const QString path = scratch.write(
        QStringLiteral("picture.") + QLatin1String(extensions[data[0] % std::size(extensions)]),
        bytes);
    const auto drawn = DecodePictureForDrawing(
        path, [](QSize pictureSize) { return pictureSize.boundedTo(QSize(200, 200)); });
    if (drawn && (drawn->image.isNull() || drawn->pictureSize.width() > kMaxPictureSide ||
                  drawn->pictureSize.height() > kMaxPictureSide)) {
        __builtin_trap();  // a decoded picture is within the limits
    }
    if ((data[0] & 8) != 0) {
        (void)DecodePicture(path);
    }
    if (const std::optional<QSize> oversized = OversizedPicture(path);
        oversized && oversized->width() <= kMaxPictureSide &&
        oversized->height() <= kMaxPictureSide &&
        static_cast<qint64>(oversized->width()) * oversized->height() <= kMaxPicturePixels) {
        __builtin_trap();  // only a size beyond the limits is called oversized
    }
    return 0;
}
