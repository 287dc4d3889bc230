#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/picture_completeness.h"
#include "graphics/picture_decoder.h"
#include "picture_helpers.h"

namespace zimu {
namespace {

using test::FixturePath;

// A 58-byte BMP file: the 14-byte file header (pixel data at offset), the 40-byte info
// header (width, height, 1 plane, bits per pixel, no compression), 4 bytes of pixels.
QByteArray BmpFile(std::uint32_t offset, std::uint32_t width, std::uint32_t height,
                   std::uint16_t bitsPerPixel) {
    const auto le = [](std::uint32_t value, int size) {
        QByteArray bytes;
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    return QByteArray("BM") + le(58, 4) + le(0, 4) + le(offset, 4) + le(40, 4) + le(width, 4) +
           le(height, 4) + le(1, 2) + le(bitsPerPixel, 2) + QByteArray(24, '\0') +
           QByteArray(4, '\0');
}

// Header sizes whose rows times height pass any 64-bit integer (found by fuzzing:
// the product wrapped to a negative size, and such a file counted as complete).
TEST(PictureCompletenessTest, BmpSizesBeyondAnyFileAreIncomplete) {
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"2^31-1 x 2^31-1 at 32 bits", BmpFile(54, 0x7FFFFFFF, 0x7FFFFFFF, 32)},
        {"-2^31 x -2^31 at 32 bits", BmpFile(54, 0x80000000, 0x80000000, 32)},
        {"2^31-1 x 2^31-1 at 65535 bits", BmpFile(54, 0x7FFFFFFF, 0x7FFFFFFF, 65535)},
        {"pixel data beyond the file", BmpFile(0xFFFFFFFF, 1, 1, 32)},
        {"2 x 1 at 32 bits: 8 bytes of pixels, 4 there", BmpFile(54, 2, 1, 32)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.file.size(), 58) << c.name;
        EXPECT_FALSE(PictureFileIsComplete(c.file, "bmp")) << c.name;
    }
    EXPECT_TRUE(PictureFileIsComplete(BmpFile(54, 1, 1, 32), "bmp"));
    // A top-down picture (negative height) counts its rows the same.
    EXPECT_TRUE(PictureFileIsComplete(BmpFile(54, 1, 0xFFFFFFFF, 32), "bmp"));
}

// Every sample is 32 x 16 with its left half black and its right half white.
TEST(DecodePictureTest, OneRealFileOfEachFormat) {
    for (const char* name : {"black-left.bmp", "black-left.gif", "black-left.jpg", "black-left.ico",
                             "black-left.png"}) {
        const std::optional<QImage> image = DecodePicture(FixturePath(QString::fromLatin1(name)));
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->size(), QSize(32, 16)) << name;
        EXPECT_LT(qGray(image->pixel(4, 8)), 64) << name;
        EXPECT_GT(qGray(image->pixel(27, 8)), 192) << name;
    }
}

TEST(DecodePictureTest, WholeJpegDecodesAndTheSameFileCutShortIsRefused) {
    const std::optional<QImage> whole = DecodePicture(FixturePath(QStringLiteral("gradient.jpg")));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), QSize(256, 128));
    // gradient.jpg cut after 6000 bytes, inside its scan data: Qt's reader would
    // fill the rest with grey; cut inside the header it cannot even start.
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("truncated-scan.jpg"))).has_value());
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("truncated-header.jpg"))).has_value());
}

// Every format: the same file cut short (inside its pixel data, or nearly at its
// end) is refused; Qt would fill the missing part with ink.
TEST(DecodePictureTest, FilesCutShortAreRefusedInEveryFormat) {
    QTemporaryDir dir;
    for (const char* name :
         {"black-left.bmp", "black-left.gif", "black-left.png", "black-left.jpg"}) {
        QFile source(FixturePath(QString::fromLatin1(name)));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        for (const qsizetype keep : {whole.size() / 2, whole.size() - 1}) {
            const QString cut =
                dir.filePath(QStringLiteral("cut-%1-").arg(keep) + QString::fromLatin1(name));
            QFile out(cut);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(whole.left(keep));
            out.close();
            EXPECT_FALSE(DecodePicture(cut).has_value()) << name << " cut to " << keep;
        }
    }
}

TEST(DecodePictureTest, BytesAfterTheEndOfAJpegAreHarmless) {
    QTemporaryDir dir;
    QFile source(FixturePath(QStringLiteral("black-left.jpg")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile padded(dir.filePath(QStringLiteral("padded.jpg")));
    ASSERT_TRUE(padded.open(QIODevice::WriteOnly));
    padded.write(source.readAll() + QByteArray(100, '\0') + "camera maker notes");
    padded.close();
    const std::optional<QImage> image = DecodePicture(padded.fileName());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(32, 16));
}

TEST(DecodePictureTest, FilesThatAreNotPicturesAreMissingFiles) {
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("BM but nothing else of a bitmap");
    text.close();
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("empty.png"))).has_value());
    EXPECT_FALSE(DecodePicture(text.fileName()).has_value());
    EXPECT_FALSE(DecodePicture(dir.filePath(QStringLiteral("absent.png"))).has_value());
    EXPECT_FALSE(DecodePicture(dir.path()).has_value());
    EXPECT_FALSE(DecodePicture(QString()).has_value());
}

// A shrinking JPEG comes out of the reader at the drawn size; a size that does
// not shrink, or a reader that cannot scale, gives the whole picture.
TEST(DecodePictureTest, PictureShrunkForDrawingIsDecodedAtTheDrawnSize) {
    QTemporaryDir dir;
    const auto leftHalf = [](int x, int) { return x < 1200; };
    const QString jpeg =
        test::WritePicture(dir.path(), QStringLiteral("big.jpg"), 2400, 1800, leftHalf);
    const QString png =
        test::WritePicture(dir.path(), QStringLiteral("big.png"), 2400, 1800, leftHalf);
    ASSERT_FALSE(jpeg.isEmpty());
    ASSERT_FALSE(png.isEmpty());
    QSize askedFor;
    const std::optional<DecodedPicture> shrunk = DecodePictureForDrawing(jpeg, [&](QSize size) {
        askedFor = size;
        return QSize(733, 550);
    });
    ASSERT_TRUE(shrunk.has_value());
    EXPECT_EQ(askedFor, QSize(2400, 1800));
    EXPECT_EQ(shrunk->pictureSize, QSize(2400, 1800));
    EXPECT_EQ(shrunk->image.size(), QSize(733, 550));
    EXPECT_LT(qGray(shrunk->image.pixel(300, 275)), 64);
    EXPECT_GT(qGray(shrunk->image.pixel(430, 275)), 192);

    const std::optional<DecodedPicture> kept =
        DecodePictureForDrawing(jpeg, [](QSize size) { return size; });
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->image.size(), QSize(2400, 1800));

    const std::optional<DecodedPicture> fromPng =
        DecodePictureForDrawing(png, [](QSize) { return QSize(733, 550); });
    ASSERT_TRUE(fromPng.has_value());
    EXPECT_EQ(fromPng->pictureSize, QSize(2400, 1800));
    // Whole, or already shrunk when Qt's PNG reader scales: the drawn size either way.
    EXPECT_TRUE(fromPng->image.size() == QSize(2400, 1800) ||
                fromPng->image.size() == QSize(733, 550))
        << fromPng->image.width() << "x" << fromPng->image.height();
}

TEST(DecodePictureTest, FileCutShortIsRefusedAlsoWhenDecodedAtReducedScale) {
    const auto shrink = [](QSize) { return QSize(64, 32); };
    EXPECT_TRUE(
        DecodePictureForDrawing(FixturePath(QStringLiteral("gradient.jpg")), shrink).has_value());
    EXPECT_FALSE(DecodePictureForDrawing(FixturePath(QStringLiteral("truncated-scan.jpg")), shrink)
                     .has_value());
}

TEST(DecodePictureTest, HeaderClaiming60000By60000IsRefusedBeforeDecoding) {
    // 69 bytes that would need 13 GB of pixels.
    EXPECT_EQ(QFileInfo(FixturePath(QStringLiteral("huge-header.png"))).size(), 69);
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("huge-header.png"))).has_value());
}

TEST(DecodePictureTest, LargestAcceptedSide) {
    QTemporaryDir dir;
    const QString wide = test::WritePicture(dir.path(), QStringLiteral("wide.png"), 20000, 2);
    const QString wider = test::WritePicture(dir.path(), QStringLiteral("wider.png"), 20001, 2);
    EXPECT_TRUE(DecodePicture(wide).has_value());
    EXPECT_FALSE(DecodePicture(wider).has_value());
}

}  // namespace
}  // namespace zimu
