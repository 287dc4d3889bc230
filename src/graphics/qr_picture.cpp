#include "graphics/qr_picture.h"

#include <QBuffer>
#include <QPainter>

#include <qrencode.h>

#include <memory>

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

QString TooLongForSide(int side, std::optional<int> smallest) {
    QString text = QStringLiteral("二维码的文字信息或链接网址太长，图片高度为%1时画不下").arg(side);
    if (smallest && *smallest * *smallest < 96257) {
        text += QStringLiteral("，图片高度至少应为%1").arg(*smallest);
    }
    return text;
}

}  // namespace

QByteArray Utf8Bytes(const QString& text) {
    return text.toUtf8();
}

std::optional<int> SmallestQrSide(const QByteArray& bytes) {
    const QrCodePtr code = Encode(bytes);
    if (!code) {
        return std::nullopt;
    }
    return code->width + 2 * kQrQuietModules;
}

QrSquare RenderQrSquare(const QByteArray& bytes, int side) {
    QrSquare square;
    const QrCodePtr code = Encode(bytes);
    if (!code) {
        square.refusal = FieldRefusal(TooLongForAnySymbol());
        return square;
    }
    square.modules = code->width;
    const int span = code->width + 2 * kQrQuietModules;
    square.moduleSize = side / span;
    if (square.moduleSize < 1) {
        square.refusal = FieldRefusal(TooLongForSide(side, span));
        return square;
    }
    square.image = QImage(side, side, QImage::Format_RGB32);
    square.image.fill(Qt::white);
    const int drawn = code->width * square.moduleSize;
    const int origin = (side - drawn) / 2;
    QPainter painter(&square.image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module byte is dark.
            if (code->data[y * code->width + x] & 1) {
                painter.fillRect(origin + x * square.moduleSize, origin + y * square.moduleSize,
                                 square.moduleSize, square.moduleSize, Qt::black);
            }
        }
    }
    return square;
}

std::optional<Refusal> MakeQrPicture(const QString& text, int side, const QString& path) {
    const QrSquare square = RenderQrSquare(Utf8Bytes(text), side);
    if (square.refusal) {
        return square.refusal;
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    if (!buffer.open(QIODevice::WriteOnly) || !square.image.save(&buffer, "BMP") ||
        !WriteFileAtomically(path, bmp)) {
        return FieldRefusal(QStringLiteral("二维码图片无法保存：%1").arg(path));
    }
    return std::nullopt;
}

}  // namespace zimu
