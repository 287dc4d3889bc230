#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/picture_decoder.h"
#include "picture_helpers.h"

namespace zimu {
namespace {

using test::fixturePath;

// Every sample is 32 x 16 with its left half black and its right half white.
TEST(DecodePictureTest, OneRealFileOfEachFormat) {
    for (const char* name : {"black-left.bmp", "black-left.gif", "black-left.jpg", "black-left.ico",
                             "black-left.png"}) {
        const std::optional<QImage> image = DecodePicture(fixturePath(QString::fromLatin1(name)));
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->size(), QSize(32, 16)) << name;
        EXPECT_LT(qGray(image->pixel(4, 8)), 64) << name;
        EXPECT_GT(qGray(image->pixel(27, 8)), 192) << name;
    }
}

TEST(DecodePictureTest, WholeJpegDecodesAndTheSameFileCutShortIsRefused) {
    const std::optional<QImage> whole = DecodePicture(fixturePath(QStringLiteral("gradient.jpg")));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), QSize(256, 128));
    // gradient.jpg cut after 6000 bytes, inside its scan data: Qt's reader would
    // fill the rest with grey; cut inside the header it cannot even start.
    EXPECT_FALSE(DecodePicture(fixturePath(QStringLiteral("truncated-scan.jpg"))).has_value());
    EXPECT_FALSE(DecodePicture(fixturePath(QStringLiteral("truncated-header.jpg"))).has_value());
}

// Every format: the same file cut short (inside its pixel data, or nearly at its
// end) is refused; Qt would fill the missing part with ink.
TEST(DecodePictureTest, FilesCutShortAreRefusedInEveryFormat) {
    QTemporaryDir dir;
    for (const char* name :
         {"black-left.bmp", "black-left.gif", "black-left.png", "black-left.jpg"}) {
        QFile source(fixturePath(QString::fromLatin1(name)));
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
    QFile source(fixturePath(QStringLiteral("black-left.jpg")));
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
    EXPECT_FALSE(DecodePicture(fixturePath(QStringLiteral("empty.png"))).has_value());
    EXPECT_FALSE(DecodePicture(text.fileName()).has_value());
    EXPECT_FALSE(DecodePicture(dir.filePath(QStringLiteral("absent.png"))).has_value());
    EXPECT_FALSE(DecodePicture(dir.path()).has_value());
    EXPECT_FALSE(DecodePicture(QString()).has_value());
}

TEST(DecodePictureTest, HeaderClaiming60000By60000IsRefusedBeforeDecoding) {
    // 69 bytes that would need 13 GB of pixels.
    EXPECT_EQ(QFileInfo(fixturePath(QStringLiteral("huge-header.png"))).size(), 69);
    EXPECT_FALSE(DecodePicture(fixturePath(QStringLiteral("huge-header.png"))).has_value());
}

TEST(DecodePictureTest, LargestAcceptedSide) {
    QTemporaryDir dir;
    const QString wide = test::writePicture(dir.path(), QStringLiteral("wide.png"), 20000, 2);
    const QString wider = test::writePicture(dir.path(), QStringLiteral("wider.png"), 20001, 2);
    EXPECT_TRUE(DecodePicture(wide).has_value());
    EXPECT_FALSE(DecodePicture(wider).has_value());
}

}  // namespace
}  // namespace zimu
