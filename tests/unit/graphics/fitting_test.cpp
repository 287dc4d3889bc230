/*
 * Tests fitting a picture into the download size and packing it into dots. FitSize scales a size
 * to the height limit, then to the width cap, never enlarging, and SurfaceColumns turns the
 * fractional width into a whole column count. FitPicture reads a file, clears the DrawingSurface
 * and draws the fitted picture, optionally under a title band. PackDots then reads the surface
 * against an ink threshold. The last tests cover choosing the file through an operator that plays
 * back scripted answers.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/fit_picture.h"
#include "graphics/pack_dots.h"
#include "graphics/picture_file.h"
#include "picture_helpers.h"
#include "recording_operator.h"

namespace zimu {
namespace {

using test::InkPixels;
using test::WritePicture;

// Source size, the two limits, and the fractional width and whole height expected from FitSize.
struct FitCase {
    int width;
    int height;
    int heightLimit;
    int widthCap;
    double fittedWidth;
    int fittedHeight;
};

// Worked case: 800×600 at a 550-row limit is 800 × 550 / 600 = 733.333 wide, under the 1024 cap,
// so only the height limit applies.
TEST(FitSizeTest, ScaledToTheHeightLimitThenTheWidthCapNeverEnlarged) {
    const FitCase cases[] = {
        {2000, 1000, 550, 1024, 1024, 512},   // 1100 wide at the limit: the cap decides
        {800, 600, 550, 1024, 733.333, 550},  // fractional width, height = the limit
        {300, 200, 550, 1024, 300, 200},      // small pictures are not enlarged
        {1200, 300, 550, 1024, 1024, 256},    // low but too wide
        {864, 545, 550, 1024, 864, 545},      // fits as it is
        {1000, 500, 550, 880, 880, 440},      // read-back cap
        {2048, 1025, 550, 1024, 1024, 512},   // 512.5 rounds to even
        {2048, 1027, 550, 1024, 1024, 514},   // 513.5 rounds to even
        {100, 1100, 550, 1024, 50, 550},      // tall and narrow
        {5000, 1, 550, 1024, 1024, 1},        // a flat picture keeps one row
    };
    for (const FitCase& c : cases) {
        const FittedSize fitted = FitSize(QSize(c.width, c.height), c.heightLimit, c.widthCap);
        EXPECT_NEAR(fitted.width, c.fittedWidth, 0.001) << c.width << "x" << c.height;
        EXPECT_EQ(fitted.height, c.fittedHeight) << c.width << "x" << c.height;
    }
}

// Columns are the width rounded to the nearest whole number, but never fewer than one.
TEST(FitSizeTest, SurfaceColumnsOfAFractionalWidth) {
    EXPECT_EQ(SurfaceColumns(733.333), 733);
    EXPECT_EQ(SurfaceColumns(733.6), 734);
    EXPECT_EQ(SurfaceColumns(0.2), 1);
}

// Source size, the surface size FitPicture should produce, and the packed columns and byte count
// after rounding to 16 columns.
struct FileFitCase {
    int width;
    int height;
    int surfaceWidth;
    int surfaceHeight;
    int packedColumns;
    int dataBytes;
};

TEST(FitPictureTest, PictureFilesFittedAndPackedToTheDownloadWidth) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 800×600 gives a 733-column surface, padded to 736 when packed, so 736 / 8 × 550 = 50600
    // bytes; 300 columns pad to 304, giving 38 × 200 = 7600.
    const FileFitCase cases[] = {
        {2000, 1000, 1024, 512, 1024, 65536},
        {800, 600, 733, 550, 736, 50600},
        {300, 200, 300, 200, 304, 7600},
        {1200, 300, 1024, 256, 1024, 32768},
    };
    for (const FileFitCase& c : cases) {
        const QString path =
            WritePicture(dir.path(), QStringLiteral("p%1x%2.png").arg(c.width).arg(c.height),
                         c.width, c.height, [&](int x, int) { return x < c.width / 2; });
        ASSERT_FALSE(path.isEmpty());
        DrawingSurface surface;
        ASSERT_EQ(FitPicture(surface, path, 550, kDownloadWidthCap), FitOutcome::Fitted);
        EXPECT_EQ(surface.pixelWidth(), c.surfaceWidth) << c.width << "x" << c.height;
        EXPECT_EQ(surface.height(), c.surfaceHeight) << c.width << "x" << c.height;

        // Threshold 50 and rounding to 16 columns are the settings the download uses.
        const DotMatrix dots = PackDots(surface, PictureInkThreshold(50), WidthRounding::To16);
        EXPECT_EQ(dots.columns, c.packedColumns);
        EXPECT_EQ(dots.rows, c.surfaceHeight);
        EXPECT_EQ(dots.data.size(), c.dataBytes);
        EXPECT_EQ(dots.bytesPerRow() * dots.rows, c.dataBytes);
        // Left half black, right half white, in every row.
        EXPECT_TRUE(dots.dotAt(0, 0));
        // Probes sit four columns on either side of the middle, away from the edge between the
        // halves. The last packed column falls in the white half or the padding and must be off.
        EXPECT_TRUE(dots.dotAt(dots.columns / 2 - 4, dots.rows - 1));
        EXPECT_FALSE(dots.dotAt(dots.columns / 2 + 4, dots.rows / 2));
        EXPECT_FALSE(dots.dotAt(dots.columns - 1, dots.rows - 1));
    }
}

// JPEG files are decoded at reduced scale; the surface keeps the size of the
// fitting rules and the picture its place (black top-left quarter).
TEST(FitPictureTest, JpegFilesDecodedAtReducedScaleKeepTheFittedSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 3000×4000 fits to 550 × 3000 / 4000 = 412.5 columns, which the surface holds as 413. The
    // 800×600 case uses a 300-row limit, giving 400×300.
    const FitCase cases[] = {
        {4000, 3000, 550, 1024, 733, 550},  // camera photo
        {3000, 4000, 550, 1024, 413, 550},  // 412.5 columns
        {2048, 1025, 550, 1024, 1024, 512},
        {1200, 300, 550, 1024, 1024, 256},
        {1000, 500, 550, 880, 880, 440},
        {100, 1100, 550, 1024, 50, 550},
        {800, 600, 300, 1024, 400, 300},
        {300, 200, 550, 1024, 300, 200},  // not shrunk: decoded whole
    };
    for (const FitCase& c : cases) {
        const QString path = WritePicture(
            dir.path(), QStringLiteral("p%1x%2.jpg").arg(c.width).arg(c.height), c.width, c.height,
            [&](int x, int y) { return x < c.width / 2 && y < c.height / 2; });
        ASSERT_FALSE(path.isEmpty());
        DrawingSurface surface;
        ASSERT_EQ(FitPicture(surface, path, c.heightLimit, c.widthCap), FitOutcome::Fitted);
        // In these cases fittedWidth already holds the surface's whole column count, so the cast
        // loses nothing.
        const int columns = static_cast<int>(c.fittedWidth);
        ASSERT_EQ(surface.pixelWidth(), columns) << c.width << "x" << c.height;
        ASSERT_EQ(surface.height(), c.fittedHeight) << c.width << "x" << c.height;
        const QImage& image = surface.image();
        const int rows = c.fittedHeight;
        // Probes at quarter points sit well inside the black top-left quarter and the white parts,
        // and the 64 and 192 bounds leave room for JPEG's lossy shading.
        EXPECT_LT(qGray(image.pixel(columns / 4, rows / 4)), 64) << c.width << "x" << c.height;
        EXPECT_GT(qGray(image.pixel(columns * 3 / 4, rows / 4)), 192) << c.width << "x" << c.height;
        EXPECT_GT(qGray(image.pixel(columns / 4, rows * 3 / 4)), 192) << c.width << "x" << c.height;
    }
}

TEST(FitPictureTest, MissingOrUnreadableFileLeavesTheSurfaceAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notes = dir.filePath(QStringLiteral("notes.png"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are not pixels");
    file.close();

    // The paths are a missing file, bytes that are not an image, a header too large to decode and
    // an empty file; each gives NoPicture.
    for (const QString& path : {dir.filePath(QStringLiteral("absent.png")), notes,
                                test::FixturePath(QStringLiteral("huge-header.png")),
                                test::FixturePath(QStringLiteral("empty.png"))}) {
        // The diagonal x == y inks three pixels on a 24×3 surface, so an unchanged count shows
        // nothing was cleared or drawn.
        DrawingSurface surface = test::SurfaceWith(24, 3, [](int x, int y) { return x == y; });
        EXPECT_EQ(FitPicture(surface, path, 550, kDownloadWidthCap), FitOutcome::NoPicture)
            << path.toStdString();
        EXPECT_EQ(surface.pixelWidth(), 24);
        EXPECT_EQ(surface.height(), 3);
        EXPECT_EQ(InkPixels(surface.image()), 3);
    }
}

TEST(FitPictureTest, LimitsBelowOneAreRefused) {
    QTemporaryDir dir;
    const QString path = WritePicture(dir.path(), QStringLiteral("a.png"), 10, 10);
    DrawingSurface surface;
    // A limit below one is refused with its own outcome and nothing is drawn, so the default
    // surface stays empty.
    EXPECT_EQ(FitPicture(surface, path, 0, kDownloadWidthCap), FitOutcome::InvalidLimits);
    EXPECT_EQ(FitPicture(surface, path, 550, 0), FitOutcome::InvalidLimits);
    EXPECT_TRUE(surface.isEmpty());
}

TEST(FitPictureTest, FittingClearsWhatWasDrawnBefore) {
    QTemporaryDir dir;
    const QString path = WritePicture(dir.path(), QStringLiteral("white.png"), 40, 20);
    // A fully inked 40×20 surface with a logical width of 48. Fitting a white 40×20 picture must
    // clear the ink and reset the logical width to the picture's 40 columns.
    DrawingSurface surface = test::SurfaceWith(40, 20, [](int, int) { return true; });
    surface.setLogicalWidth(48);
    ASSERT_EQ(FitPicture(surface, path, 550, kDownloadWidthCap), FitOutcome::Fitted);
    EXPECT_EQ(InkPixels(surface.image()), 0);
    EXPECT_EQ(surface.logicalWidth(), 40);
}

TEST(FitPictureTest, TransparentPartsShowTheWhiteSurface) {
    QTemporaryDir dir;
    // Only column 0 is opaque black; the other 190 pixels are fully transparent.
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        picture.setPixel(0, y, qRgba(0, 0, 0, 255));
    }
    const QString path = dir.filePath(QStringLiteral("alpha.png"));
    ASSERT_TRUE(picture.save(path));
    DrawingSurface surface;
    ASSERT_EQ(FitPicture(surface, path, 550, kDownloadWidthCap), FitOutcome::Fitted);
    // The ten inked pixels are the opaque column alone; transparent pixels are drawn over white,
    // so (5, 5) reads as white.
    EXPECT_EQ(InkPixels(surface.image()), 10);
    EXPECT_EQ(surface.image().pixel(5, 5), qRgb(255, 255, 255));
}

// Title text, displayed line count, the rows the title adds in total, and the row where the
// picture starts.
struct TitleCase {
    QString title;
    int displayedLines;
    int extraRows;
    int pictureTop;
};

TEST(FitPictureTest, TitleBandAboveTheQrPicture) {
    QTemporaryDir dir;
    const QString path =
        WritePicture(dir.path(), QStringLiteral("qr.png"), 100, 100, [](int, int) { return true; });
    // Each case adds 8 white rows below the picture to the band above it: 8 + 8 = 16 without a
    // title, 24 + 8 = 32 for one line, 42 + 8 = 50 for two. Three displayed lines give the same
    // result as two.
    const TitleCase cases[] = {
        {QString(), 0, 16, 8},
        {QStringLiteral("扫描服务指南"), 1, 32, 24},
        {QStringLiteral("扫描服务指南\r\n第二行"), 2, 50, 42},
        {QStringLiteral("一\r\n二\r\n三"), 3, 50, 42},
    };
    for (const TitleCase& c : cases) {
        DrawingSurface surface;
        const TitleBand title{c.title, c.displayedLines, QStringLiteral("WenQuanYi Zen Hei"), 16};
        EXPECT_EQ(PictureTopBelowTitle(title), c.pictureTop);
        ASSERT_EQ(FitPicture(surface, path, 550, kDownloadWidthCap, title), FitOutcome::Fitted);
        EXPECT_EQ(surface.pixelWidth(), 100);
        EXPECT_EQ(surface.height(), 100 + c.extraRows);
        const QImage& image = surface.image();
        // The picture fills its rectangle; the band below it stays white.
        EXPECT_EQ(InkPixels(image, QRect(0, c.pictureTop, 100, 100)), 100 * 100);
        EXPECT_EQ(InkPixels(image, QRect(0, c.pictureTop + 100, 100, 8)), 0);
        // Text starts at row 2: rows 0 and 1 stay white; a title puts ink above the picture.
        EXPECT_EQ(InkPixels(image, QRect(0, 0, 100, 2)), 0);
        if (c.title.isEmpty()) {
            EXPECT_EQ(InkPixels(image, QRect(0, 0, 100, c.pictureTop)), 0);
        } else {
            // More than ten inked pixels in rows 2 to 17 show that title text was drawn.
            EXPECT_GT(InkPixels(image, QRect(0, 2, 100, 16)), 10);
        }
    }
}

TEST(ChoosePictureFileTest, FiltersListEveryDecodedFormat) {
    // The single filter lists bmp, gif, jpg, jpeg, ico and png under one label.
    EXPECT_EQ(PictureFileFilters(),
              QStringList{QStringLiteral("图片文件 (*.bmp *.gif *.jpg *.jpeg *.ico *.png)")});
}

TEST(ChoosePictureFileTest, ChosenPathOrEmptyOnCancel) {
    // The recording operator answers file choices in order: first a path, then std::nullopt, which
    // ChoosePictureFile returns as an empty path.
    test::RecordingOperator op;
    op.files.push_back(QStringLiteral("/pictures/station.jpeg"));
    op.files.push_back(std::nullopt);
    EXPECT_EQ(ChoosePictureFile(op), QStringLiteral("/pictures/station.jpeg"));
    EXPECT_EQ(ChoosePictureFile(op), QString());
    // Both calls show a dialog, and the first is recorded as a file choice.
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].kind, test::RecordingOperator::Shown::Kind::FileChoice);
}

}  // namespace
}  // namespace zimu
