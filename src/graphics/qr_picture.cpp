#include "graphics/qr_picture.h"

#include <QBuffer>
#include <QPainter>

#include <qrencode.h>

#include <memory>

#include "graphics/pack_dots.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
struct QrInputFree {
    void operator()(QRinput* input) const { QRinput_free(input); }
};
using QrCodePtr = std::unique_ptr<QRcode, QrCodeFree>;

// The symbol of bytes in 8-bit mode at level M; an empty byte string gives the
// symbol of no data (libqrencode's one-call encoder refuses it, its input does not).
QrCodePtr Encode(const QByteArray& bytes) {
    std::unique_ptr<QRinput, QrInputFree> input(QRinput_new2(0, QR_ECLEVEL_M));
    if (!input) {
        return nullptr;
    }
    if (!bytes.isEmpty() &&
        QRinput_append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData())) != 0) {
        return nullptr;
    }
    return QrCodePtr(QRcode_encodeInput(input.get()));
}

QString TooLongForAnySymbol() {
    return QStringLiteral("二维码的文字信息或链接网址太长，超过了二维码能容纳的最大长度");
}

// The side of the symbol of no data (version 1, 21 modules) with its quiet zone: no
// text fits a smaller height, so such a height is what is wrong, not the text.
constexpr int kSmallestSymbolSide = 21 + 2 * kQrQuietModules;

QString TooSmallForAnySymbol(int side, int smallest) {
    return QStringLiteral("图片高度为%1时太小，画不下任何二维码，图片高度应为%2～%3")
        .arg(side)
        .arg(smallest)
        .arg(kQrMaxPictureHeight);
}

QString TooLongForSide(int side, int smallest) {
    QString text = QStringLiteral("二维码的文字信息或链接网址太长，图片高度为%1时画不下").arg(side);
    if (smallest <= kQrMaxPictureHeight) {
        text += QStringLiteral("，图片高度至少应为%1").arg(smallest);
    }
    return text;
}

}  // namespace

QByteArray Utf8Bytes(const QString& text) {
    return text.toUtf8();
}

int QrPictureWidth(int side) {
    return RoundUpTo16(side);
}

std::optional<int> SmallestQrSide(const QByteArray& bytes) {
    const QrCodePtr code = Encode(bytes);
    if (!code) {
        return std::nullopt;
    }
    return code->width + 2 * kQrQuietModules;
}

RenderedQrCode RenderQrCode(const QByteArray& bytes, int side) {
    RenderedQrCode picture;
    const QrCodePtr code = Encode(bytes);
    if (!code) {
        picture.refusal = FieldRefusal(TooLongForAnySymbol());
        return picture;
    }
    picture.modules = code->width;
    const int span = code->width + 2 * kQrQuietModules;
    // The height decides the module size: the picture is at least as wide as high.
    picture.moduleSize = side / span;
    if (picture.moduleSize < 1) {
        picture.refusal = FieldRefusal(side < kSmallestSymbolSide ? TooSmallForAnySymbol(side, span)
                                                                  : TooLongForSide(side, span));
        return picture;
    }
    const int width = QrPictureWidth(side);
    picture.image = QImage(width, side, QImage::Format_RGB32);
    picture.image.fill(Qt::white);
    const int drawn = code->width * picture.moduleSize;
    picture.origin = QPoint((width - drawn) / 2, (side - drawn) / 2);
    QPainter painter(&picture.image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module byte is dark.
            if (code->data[y * code->width + x] & 1) {
                painter.fillRect(picture.origin.x() + x * picture.moduleSize,
                                 picture.origin.y() + y * picture.moduleSize, picture.moduleSize,
                                 picture.moduleSize, Qt::black);
            }
        }
    }
    return picture;
}

std::optional<Refusal> MakeQrPicture(const QString& text, int side, const QString& path) {
    const RenderedQrCode picture = RenderQrCode(Utf8Bytes(text), side);
    if (picture.refusal) {
        return picture.refusal;
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.image.save(&buffer, "BMP") ||
        !WriteFileAtomically(path, bmp)) {
        return FieldRefusal(QStringLiteral("二维码图片无法保存：%1").arg(path));
    }
    return std::nullopt;
}

}  // namespace zimu
