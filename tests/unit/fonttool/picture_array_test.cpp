// The picture export: limits, widening, the trailer and the C text.
#include <gtest/gtest.h>

#include <QStringList>

#include "fonttool/picture_array.h"

namespace zimu {
namespace {

TEST(PictureArray, TwentyCircleWidenedToThirtyTwo) {
    const QImage circle = CirclePicture(20);
    ASSERT_EQ(circle.size(), QSize(20, 20));
    // The 20-column circle is widened to 32 columns, four bytes a row, so its 20 rows take 80
    // bytes ahead of the 3-byte trailer.
    const PictureArray array = PackPictureArray(circle);
    ASSERT_FALSE(array.refusal);
    EXPECT_EQ(array.width, 32);
    ASSERT_EQ(array.bytes.size(), 80 + 3);
    EXPECT_EQ(array.bytes.right(3), QByteArray::fromHex("040014"));
    // The widened columns 20-31 are white: the last two bytes of every row carry no ink
    // beyond column 19.
    for (int row = 0; row < 20; ++row) {
        // With the leftmost column in a byte's top bit, byte 2 of a row holds columns 16-23 and
        // byte 3 holds columns 24-31. So the low nibble of byte 2 and all of byte 3 lie in the
        // widened white part.
        EXPECT_EQ(static_cast<quint8>(array.bytes.at(row * 4 + 2)) & 0x0F, 0) << row;
        EXPECT_EQ(array.bytes.at(row * 4 + 3), '\0') << row;
    }
    EXPECT_NE(array.bytes.left(80), QByteArray(80, '\0'));
}

TEST(PictureArray, Limits) {
    // 880 x 541 is 476080 dots, over the 475136 limit although each side is within its own limit,
    // while 896 x 530 is 474880 and passes. A refusal also leaves the bytes empty.
    const std::vector<std::pair<QSize, const char*>> cases = {
        {QSize(897, 10), "图片的宽度不能大于896像素"},
        {QSize(10, 551), "图片的高度不能大于550线"},
        {QSize(880, 541), "这张图片太大了，图片的最大像素不能大于475136像素"},
    };
    for (const auto& [size, message] : cases) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const PictureArray array = PackPictureArray(picture);
        ASSERT_TRUE(array.refusal) << size.width() << "x" << size.height();
        EXPECT_EQ(*array.refusal, QString::fromUtf8(message));
        EXPECT_TRUE(array.bytes.isEmpty());
    }
    QImage edge(896, 530, QImage::Format_RGB32);  // 474880 dots: taken
    edge.fill(Qt::white);
    EXPECT_FALSE(PackPictureArray(edge).refusal);
}

TEST(PictureArray, TextTwentyEightToALine) {
    // Thirty entries, each followed by a comma, break after 28, leaving 2 on the last line before
    // the closing brace. Lines are split on CR LF.
    const QString text = PictureArrayText(QByteArray(30, '\x0A'));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("uc8 pic1[]={"));
    EXPECT_EQ(lines.at(1), QStringLiteral("0x0A,").repeated(28));
    EXPECT_EQ(lines.at(2), QStringLiteral("0x0A,0x0A,};"));
}

TEST(CirclePictures, SixtyOneDiametersAndTheirLine) {
    const QList<int> diameters = CircleDiameters();
    ASSERT_EQ(diameters.size(), 61);
    EXPECT_EQ(diameters.first(), 500);
    EXPECT_EQ(diameters.last(), 20);
    EXPECT_EQ(CircleLine(20, 20), QStringLiteral("PicW=20   10"));
    double bytes = 0;
    // The diameters run from 500 down to 20 in steps of 8, which gives (500 - 20) / 8 + 1 = 61 of
    // them, and each circle costs d * d / 8 bytes.
    for (int d = 20; d <= 500; d += 8) {
        bytes += d * d / 8.0;
    }
    EXPECT_DOUBLE_EQ(CirclePicturesKilobytes(), bytes / 1024);
    // 666,730 bytes / 1024 is an exact binary fraction: shown whole, not as "651.104".
    EXPECT_EQ(CirclePicturesKilobytesText(), QStringLiteral("651.103515625"));
}

}  // namespace
}  // namespace zimu
