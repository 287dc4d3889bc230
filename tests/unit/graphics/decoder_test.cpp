/*
 * These tests exercise the picture readers on real fixtures and on files built byte by byte. They
 * cover completeness checks on BMP headers, decoding of whole, cut, padded and non-picture files,
 * the size probe for huge declared sizes, and the header-only PNG helpers. Helpers assemble BMP
 * and PNG bytes by hand with little- and big-endian fields and chunk checksums, then write them
 * into a temporary directory. A scoped stderr capture lets a test require that no reader printed
 * anything. A refused file shows up as an empty optional.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "graphics/picture_completeness.h"
#include "graphics/picture_decoder.h"
#include "graphics/png_decoder.h"
#include "picture_helpers.h"

namespace zimu {
namespace {

using test::FixturePath;

// A 58-byte BMP file: the 14-byte file header (pixel data at offset), the 40-byte info
// header (width, height, 1 plane, bits per pixel, no compression), 4 bytes of pixels.
QByteArray BmpFile(std::uint32_t offset, std::uint32_t width, std::uint32_t height,
                   std::uint16_t bitsPerPixel) {
    // Writes size bytes lowest first, the byte order of every BMP header field.
    const auto le = [](std::uint32_t value, int size) {
        QByteArray bytes;
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    // 2 + 4 + 4 + 4 + 4 + 4 + 4 + 2 + 2 + 24 + 4 = 58 bytes. The 24 zero bytes finish the info
    // header, leaving exactly 4 pixel bytes after offset 54 = 14 + 40.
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
    // At 2^31 - 1 columns of 32 bits, a row takes about 8.6e9 bytes, and times 2^31 - 1 rows that
    // passes 2^63. The last case needs 8 pixel bytes but only 4 are there.
    for (const auto& c : cases) {
        ASSERT_EQ(c.file.size(), 58) << c.name;
        EXPECT_FALSE(PictureFileIsComplete(c.file, "bmp")) << c.name;
    }
    // 1 x 1 at 32 bits needs exactly the 4 bytes present.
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
        // Dot (4, 8) lies in the black half and (27, 8) in the white one. The wide grey margins
        // leave room for lossy JPEG edges.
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
        // Half the file cuts inside the pixel data, and one byte short drops only the last byte;
        // both must be refused.
        for (const qsizetype keep : {whole.size() / 2, whole.size() - 1}) {
            // The kept length is part of each cut file's name, so no cut overwrites another.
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
    // One hundred zero bytes and some text after the picture must be ignored rather than counted
    // against the file.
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
    // An empty fixture, a text file that merely starts with 'BM', a missing path, a directory and
    // an empty path all give no image.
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
    // The callback gets the picture's own size and returns the size it will be drawn at. The JPEG
    // reader scales to that size, while pictureSize still reports 2400 x 1800.
    const std::optional<DecodedPicture> shrunk = DecodePictureForDrawing(jpeg, [&](QSize size) {
        askedFor = size;
        return QSize(733, 550);
    });
    ASSERT_TRUE(shrunk.has_value());
    EXPECT_EQ(askedFor, QSize(2400, 1800));
    EXPECT_EQ(shrunk->pictureSize, QSize(2400, 1800));
    EXPECT_EQ(shrunk->image.size(), QSize(733, 550));
    // The black half ends at column 1200 of 2400, which is 366.5 of 733, so column 300 is black
    // and 430 is white.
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
    // Decoding at 64 x 32 must still notice that the scan data is cut short.
    const auto shrink = [](QSize) { return QSize(64, 32); };
    EXPECT_TRUE(
        DecodePictureForDrawing(FixturePath(QStringLiteral("gradient.jpg")), shrink).has_value());
    EXPECT_FALSE(DecodePictureForDrawing(FixturePath(QStringLiteral("truncated-scan.jpg")), shrink)
                     .has_value());
}

TEST(DecodePictureTest, HeaderClaiming60000By60000IsRefusedBeforeDecoding) {
    // 69 bytes that would need 13 GB of pixels.
    EXPECT_EQ(QFileInfo(FixturePath(QStringLiteral("huge-header.png"))).size(), 69);
    // 60000 x 60000 is 3.6e9 pixels, 14.4e9 bytes at four a pixel.
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("huge-header.png"))).has_value());
}

// Everything written to the process's stderr (file descriptor 2) while it lives.
class CapturedStderr {
  public:
    CapturedStderr() {
        // Flushing stdio first keeps earlier buffered output out of the capture. The original
        // descriptor 2 is kept in saved_ and the temporary file takes its place.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        file_.open();
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    // Ends the capture: it flushes, puts the saved descriptor back, closes the copy and sets
    // saved_ to -1, then reads the file from its start.
    QByteArray text() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        file_.seek(0);
        return file_.readAll();
    }
    // Restores descriptor 2 only when text() was not called, so later output reaches the real
    // stderr again.
    ~CapturedStderr() {
        if (saved_ >= 0) {
            text();
        }
    }
    // Copies are deleted because two objects would restore and close the same saved descriptor.
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

  private:
    int saved_ = -1;
    QTemporaryFile file_;
};

// This is the reflected CRC-32 with polynomial 0xEDB88320 that PNG chunks carry, computed one bit
// at a time. 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
// polynomial is XORed in without a branch. The start value and the result are both inverted.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Most significant byte first, as PNG stores chunk lengths, sizes and checks.
QByteArray BigEndian(quint32 value) {
    QByteArray bytes;
    for (const int shift : {24, 16, 8, 0}) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

// The length counts the body only, while the check covers type and body, so a chunk is 12 bytes
// longer than its body.
QByteArray PngChunk(const QByteArray& type, const QByteArray& body) {
    return BigEndian(static_cast<quint32>(body.size())) + type + body +
           BigEndian(Crc32(type + body));
}

// The PNG signature, then an IHDR chunk: width, height, bit depth, colour type, and three zero
// bytes for compression, filter and interlace. That is 13 bytes of body and 33 in all; colour type
// 2 is RGB.
QByteArray PngHeader(quint32 width, quint32 height, char depth = 8, char colourType = 2) {
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR", BigEndian(width) + BigEndian(height) + depth + colourType +
                                QByteArray(3, '\0'));
}

// EXPECT is used because gtest's ASSERT macros only work in void functions. The file is closed
// when f goes out of scope, before the caller reads it.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// The same pixels as Qt's own reader gives, for every kind of PNG: the ones Qt writes
// (palette, grey, 16 bits, alpha) and those it does not (interlaced, 2 and 4 bits,
// 16-bit grey with a transparent value, grey with alpha).
TEST(DecodePngTest, EveryKindOfPngGivesQtsPixels) {
    QTemporaryDir dir;
    QImage source(23, 9, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // Channels vary with x and y and stay in range: red reaches 22 * 11 = 242, green 8 *
            // 27 = 216, and alpha falls from 255 to 255 - 22 * 9 = 57.
            source.setPixel(x, y, qRgba(x * 11, y * 27, (x * y * 5) % 256, 255 - x * 9));
        }
    }
    QStringList files;
    const QImage::Format formats[] = {QImage::Format_ARGB32,      QImage::Format_RGB888,
                                      QImage::Format_Indexed8,    QImage::Format_Grayscale8,
                                      QImage::Format_Grayscale16, QImage::Format_RGBA64,
                                      QImage::Format_Mono};
    for (const QImage::Format format : formats) {
        const QString path =
            dir.filePath(QStringLiteral("kind-%1.png").arg(static_cast<int>(format)));
        ASSERT_TRUE(source.convertToFormat(format).save(path, "PNG")) << format;
        files << path;
    }
    for (const char* name :
         {"png-interlaced.png", "png-palette-2bit-trns.png", "png-gray-4bit.png",
          "png-gray16-trns.png", "png-rgb16.png", "png-gray-alpha.png", "black-left.png"}) {
        files << FixturePath(QString::fromLatin1(name));
    }
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // Qt's reading of the same file is the reference. Both sides are converted to ARGB32 so
        // that pixel values compare directly.
        const QImage byQt = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(byQt.isNull());
        const std::optional<QImage> ours = DecodePicture(path);
        ASSERT_TRUE(ours.has_value());
        const QImage decoded = ours->convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(decoded.size(), byQt.size());
        int differing = 0;
        for (int y = 0; y < decoded.height(); ++y) {
            for (int x = 0; x < decoded.width(); ++x) {
                differing += decoded.pixel(x, y) != byQt.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// A damaged PNG is refused, and neither libpng nor Qt's readers say a word on stderr:
// the caller reports the file in its own words.
TEST(DecodePngTest, DamagedFilesAreRefusedWithoutAWordOnStderr) {
    QTemporaryDir dir;
    QFile good(FixturePath(QStringLiteral("black-left.png")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray whole = good.readAll();
    const qsizetype idat = whole.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    const auto changed = [&](qsizetype at, char byte) {
        QByteArray bytes = whole;
        bytes[at] = byte;
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // idat points at the chunk type, so idat + 6 is the third byte of the compressed data and the
    // stored check no longer matches. Byte 29 is the first byte of the IHDR check, after 8
    // signature, 4 length, 4 type and 13 body bytes. 3 is not a PNG bit depth.
    const Case cases[] = {
        {"a wrong IDAT check", changed(idat + 4 + 2, static_cast<char>(whole[idat + 6] ^ 0x55))},
        {"a wrong IHDR check", changed(29, static_cast<char>(whole[29] ^ 0x01))},
        {"compressed data that is not zlib",
         PngHeader(4, 4) + PngChunk("IDAT", "garbage!") + PngChunk("IEND", "")},
        {"3 bits a sample", PngHeader(4, 4, 3, 0) + PngChunk("IDAT", "x") + PngChunk("IEND", "")},
        {"no image data", PngHeader(4, 4) + PngChunk("IEND", "")},
        {"cut in the image data", whole.left(idat + 10)},
        {"a signature and nothing else", QByteArray("\x89PNG\r\n\x1a\n", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file name. The capture starts just before the calls, so
        // only their output is checked.
        const QString path = WriteFile(dir, QStringLiteral("damaged.png"), c.bytes);
        CapturedStderr err;
        EXPECT_FALSE(DecodePicture(path).has_value());
        // Both decoders and the size probe must refuse, and the halving callback takes the
        // reduced-scale path too.
        EXPECT_FALSE(DecodePictureForDrawing(path, [](QSize s) { return s / 2; }).has_value());
        EXPECT_EQ(OversizedPicture(path), std::nullopt);
        EXPECT_EQ(err.text(), QByteArray());
    }
    // The other readers' complaints are dropped the same way (libjpeg's, through Qt).
    CapturedStderr err;
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("truncated-scan.jpg"))).has_value());
    EXPECT_FALSE(DecodePicture(FixturePath(QStringLiteral("truncated-header.jpg"))).has_value());
    EXPECT_EQ(err.text(), QByteArray());
}

// A size beyond the budget is read from the header and named; nothing is decoded.
TEST(DecodePictureTest, PicturesTooLargeToDecodeTellTheirSize) {
    QTemporaryDir dir;
    QFile jpegFile(FixturePath(QStringLiteral("black-left.jpg")));
    ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    QByteArray jpeg = jpegFile.readAll();
    // The frame segment has 2 marker bytes, 2 of length and 1 of precision before its height, so
    // frame + 5 starts height then width; 0x3E80 is 16000.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");  // baseline frame: height, then width
    ASSERT_GT(frame, 0);
    jpeg.replace(frame + 5, 4, QByteArray("\x3E\x80\x3E\x80", 4));  // 16000 x 16000
    struct Case {
        QString path;
        std::optional<QSize> oversized;
    };
    // A side over 20000 counts as oversized even with few pixels, as 20001 x 2 shows, and
    // 0x7FFFFFFF is the largest PNG side. Normal pictures, a JPEG with a cut header and a missing
    // file report no size.
    const Case cases[] = {
        {WriteFile(dir, QStringLiteral("square.png"),
                   PngHeader(16000, 16000) + PngChunk("IDAT", "x") + PngChunk("IEND", "")),
         QSize(16000, 16000)},
        {WriteFile(dir, QStringLiteral("square.jpg"), jpeg), QSize(16000, 16000)},
        {WriteFile(dir, QStringLiteral("wide.png"),
                   PngHeader(20001, 2) + PngChunk("IDAT", "x") + PngChunk("IEND", "")),
         QSize(20001, 2)},
        {WriteFile(dir, QStringLiteral("widest.png"),
                   PngHeader(0x7FFFFFFF, 1) + PngChunk("IDAT", "x") + PngChunk("IEND", "")),
         QSize(0x7FFFFFFF, 1)},
        {FixturePath(QStringLiteral("huge-header.png")), QSize(60000, 60000)},
        {FixturePath(QStringLiteral("black-left.png")), std::nullopt},
        {FixturePath(QStringLiteral("gradient.jpg")), std::nullopt},
        {FixturePath(QStringLiteral("truncated-header.jpg")), std::nullopt},
        {dir.filePath(QStringLiteral("absent.png")), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CapturedStderr err;
        EXPECT_EQ(OversizedPicture(c.path), c.oversized);
        if (c.oversized) {
            EXPECT_FALSE(DecodePicture(c.path).has_value());
        }
        EXPECT_EQ(err.text(), QByteArray());
    }
}

TEST(DecodePngTest, HeaderSizeIsReadWithoutLibpng) {
    // A zero side, a side above 2^31 - 1 and a GIF signature give no size. So does a header cut to
    // 23 bytes, which loses the last byte of the height at bytes 20-23.
    EXPECT_EQ(PngDeclaredSize(PngHeader(3, 5)), QSize(3, 5));
    EXPECT_EQ(PngDeclaredSize(PngHeader(0, 5)), std::nullopt);
    EXPECT_EQ(PngDeclaredSize(PngHeader(0x80000000u, 5)), std::nullopt);  // beyond PNG's range
    EXPECT_EQ(PngDeclaredSize(PngHeader(3, 5).left(23)), std::nullopt);
    EXPECT_EQ(PngDeclaredSize(QByteArray("GIF89a")), std::nullopt);
    // Seven bytes lack the signature's last byte, so they are not PNG data.
    EXPECT_FALSE(IsPngData(QByteArray("\x89PNG\r\n\x1a", 7)));
    EXPECT_FALSE(DecodePng(PngHeader(3, 5)).has_value());
}

TEST(DecodePictureTest, LargestAcceptedSide) {
    QTemporaryDir dir;
    // 20000 columns is the widest side accepted, and one more column is refused.
    const QString wide = test::WritePicture(dir.path(), QStringLiteral("wide.png"), 20000, 2);
    const QString wider = test::WritePicture(dir.path(), QStringLiteral("wider.png"), 20001, 2);
    EXPECT_TRUE(DecodePicture(wide).has_value());
    EXPECT_FALSE(DecodePicture(wider).has_value());
}

}  // namespace
}  // namespace zimu
