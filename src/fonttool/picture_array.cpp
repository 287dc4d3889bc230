/*
 * Packs a picture into the firmware's bitmap array, writes it out as C text, and builds the circle
 * test pictures. PackPictureArray checks width, height and dot count in that order and returns
 * only the first refusal. Otherwise it widens each row to a multiple of 16 dots, sets one bit per
 * ink dot and appends three bytes: the bytes per row and the height split into high and low parts.
 * PictureArrayText formats any bytes this way, and the circle helpers give the diameters,
 * pictures, display lines and total size the circle export uses.
 */
#include "fonttool/picture_array.h"

#include <QLocale>
#include <QPainter>

#include "fonttool/glyph_rendering.h"
#include "graphics/ink_threshold.h"

namespace zimu {

namespace {

constexpr int kMaxWidth = 896;
constexpr int kMaxHeight = 550;
constexpr qint64 kMaxDots = 475136;
constexpr int kItemsPerLine = 28;

}  // namespace

PictureArray PackPictureArray(const QImage& picture) {
    PictureArray array;
    const int w = picture.width();
    const int h = picture.height();
    if (w > kMaxWidth) {
        array.refusal = QStringLiteral("图片的宽度不能大于896像素");
        return array;
    }
    if (h > kMaxHeight) {
        array.refusal = QStringLiteral("图片的高度不能大于550线");
        return array;
    }
    // The product is taken in 64 bits. Because 896 x 550 = 492800 exceeds 475136, a picture within
    // both side limits can still be refused here.
    if (static_cast<qint64>(w) * h > kMaxDots) {
        array.refusal = QStringLiteral("这张图片太大了，图片的最大像素不能大于475136像素");
        return array;
    }
    // Rounds the width up to a multiple of 16: a width of 100 becomes 112, so 14 bytes a row. The
    // added dots stay zero, which is white.
    array.width = (w + 15) / 16 * 16;
    array.height = h;
    const int bytesPerRow = array.width / 8;
    array.bytes = QByteArray(static_cast<qsizetype>(bytesPerRow) * h, '\0');
    // After the conversion every scan line reads as QRgb, whatever the source format.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (ColourNumber(line[x]) < kGlyphInkThreshold) {
                // Dot x goes in byte x / 8 under the mask 0x80 >> (x % 8): x = 10 lands in byte 1
                // as 0x20.
                char& byte = array.bytes[y * bytesPerRow + x / 8];
                byte = static_cast<char>(static_cast<quint8>(byte) | (0x80 >> (x % 8)));
            }
        }
    }
    // The bytes per row fit in one byte, at most 896 / 8 = 112. A height of 550 is stored as 2 and
    // 38.
    array.bytes.append(static_cast<char>(bytesPerRow));
    array.bytes.append(static_cast<char>(h / 256));
    array.bytes.append(static_cast<char>(h % 256));
    return array;
}

QString PictureArrayText(const QByteArray& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    QString text = QStringLiteral("uc8 pic1[]={\r\n");
    text.reserve(bytes.size() * 5 + bytes.size() / 14 + 32);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<quint8>(bytes.at(i));
        text += QStringLiteral("0x");
        text += QChar(digits[byte >> 4]);
        text += QChar(digits[byte & 0x0F]);
        text += u',';
        // A line break after every 28th byte, so a last line of fewer than 28 items has no break
        // before "};".
        if ((i + 1) % kItemsPerLine == 0) {
            text += QStringLiteral("\r\n");
        }
    }
    text += QStringLiteral("};");
    return text;
}

QList<int> CircleDiameters() {
    QList<int> diameters;
    // 500 down to 20 in steps of 8 gives (500 - 20) / 8 + 1 = 61 diameters.
    for (int d = 500; d >= 20; d -= 8) {
        diameters.append(d);
    }
    return diameters;
}

QImage CirclePicture(int diameter) {
    QImage picture(diameter, diameter, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    // diameter / 2 is integer division before the 2 is taken off: a diameter of 25 gives a radius
    // of 10.
    const double radius = diameter / 2 - 2;
    painter.drawEllipse(QPointF(diameter / 2.0, diameter / 2.0), radius, radius);
    return picture;
}

QString CircleLine(int width, int diameter) {
    // d / 2 is integer division here too: 25 shows as 12.
    return QStringLiteral("PicW=") + QString::number(width) + QStringLiteral("   ") +
           QString::number(diameter / 2);
}

double CirclePicturesKilobytes() {
    double bytes = 0;
    for (const int d : CircleDiameters()) {
        // Each diameter here is 4 more than a multiple of 8, so d x d / 8 is always whole: 20
        // gives 50.
        bytes += static_cast<double>(d) * d / 8;
    }
    return bytes / 1024;
}

QString CirclePicturesKilobytesText() {
    // The shortest text that reads back as the same number: all of an exact binary fraction.
    return QString::number(CirclePicturesKilobytes(), 'g', QLocale::FloatingPointShortest);
}

}  // namespace zimu
