// The production bitmap drawn over its background: which pixels a lit bit paints,
// where the box by style puts the origin, and what is never read or drawn.
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "readback/production_drawing.h"

namespace zimu {
namespace {

GraphicParams Params(int style, int widthOrAngle, int heightOrRadius) {
    GraphicParams p;
    p.style = style;
    p.widthOrAngle = widthOrAngle;
    p.heightOrRadius = heightOrRadius;
    return p;
}

QSet<std::pair<int, int>> WhitePixels(const QImage& image) {
    QSet<std::pair<int, int>> white;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                white.insert({x, y});
            }
        }
    }
    return white;
}

QImage BlackPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(ProductionDrawing, BoxAndOriginByStyle) {
    const struct {
        GraphicParams params;
        QSize box;
        QPoint origin;
    } cases[] = {
        {Params(0, 100, 60), {200, 120}, {380, 240}},      // a box: twice the halves
        {Params(20, 7, 9), {14, 18}, {473, 291}},          // the last box style
        {Params(21, 90, 80), {160, 160}, {400, 220}},      // a circle: the radius, not byte 5-6
        {Params(34, 91, 5), {10, 10}, {475, 295}},         // a sector: the angle does not count
        {Params(35, 100, 60), {0, 0}, {480, 300}},         // no geometry: no box
        {Params(255, 100, 60), {0, 0}, {480, 300}},        //
        {Params(3, 600, 400), {1200, 800}, {-120, -100}},  // larger than the field
    };
    for (const auto& c : cases) {
        const QSize box = ProductionBoxSize(c.params);
        EXPECT_EQ(box, c.box) << c.params.style;
        EXPECT_EQ(ProductionOrigin(box), c.origin) << c.params.style;
    }
}

TEST(ProductionDrawing, LitBitsPaintTwoByTwoWhitePixelsFromTheirDot) {
    QByteArray bitmap(2 * 109, '\0');
    bitmap[0] = '\x80';        // line 0, byte 0, k = 0: dot 0
    bitmap[1] = '\x01';        // line 0, byte 1, k = 7: dot 15
    bitmap[109 + 2] = '\x20';  // line 1, byte 2, k = 2: dot 18
    QImage picture = BlackPicture(40, 12);
    DrawProductionBitmap(picture, bitmap, QPoint(3, 4));
    const QSet<std::pair<int, int>> expected = {
        {3, 4},  {4, 4},  {3, 5},  {4, 5},   // (3 + 0, 4 + 0)
        {18, 4}, {19, 4}, {18, 5}, {19, 5},  // (3 + 15, 4 + 0)
        {21, 5}, {22, 5}, {21, 6}, {22, 6},  // (3 + 18, 4 + 1)
    };
    EXPECT_EQ(WhitePixels(picture), expected);
}

TEST(ProductionDrawing, DrawsAtMost520LinesAndNeverPastTheBytes) {
    // Line 520 lies inside the picture but is not part of the drawing.
    QByteArray longBitmap(521 * 109, '\0');
    longBitmap[519 * 109] = '\x80';
    longBitmap[520 * 109] = '\xFF';
    QImage picture = BlackPicture(16, 530);
    DrawProductionBitmap(picture, longBitmap, QPoint(0, 0));
    EXPECT_EQ(WhitePixels(picture),
              (QSet<std::pair<int, int>>{{0, 519}, {1, 519}, {0, 520}, {1, 520}}));

    // A bitmap cut short in line 1 draws what came.
    QByteArray shortBitmap(110, '\0');
    shortBitmap[109] = '\x81';
    picture = BlackPicture(16, 8);
    DrawProductionBitmap(picture, shortBitmap, QPoint(0, 0));
    EXPECT_EQ(WhitePixels(picture),
              (QSet<std::pair<int, int>>{
                  {0, 1}, {1, 1}, {0, 2}, {1, 2}, {7, 1}, {8, 1}, {7, 2}, {8, 2}}));

    // Dots beyond the picture's edges are cut off, also left of and above it.
    QByteArray edge(109, '\0');
    edge[0] = '\xC0';
    picture = BlackPicture(4, 4);
    DrawProductionBitmap(picture, edge, QPoint(-1, -1));
    EXPECT_EQ(WhitePixels(picture), (QSet<std::pair<int, int>>{{0, 0}, {1, 0}}));
}

TEST(ProductionDrawing, BackgroundIsThePictureFileOrBlack1280By800) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1280X800.jpg"));
    const ProductionBackground missing = LoadProductionBackground(path);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.image.size(), QSize(1280, 800));
    EXPECT_EQ(missing.image.pixel(640, 400), qRgb(0, 0, 0));

    // Whatever its name says, a readable picture is taken at its own size.
    QImage grey(64, 40, QImage::Format_RGB32);
    grey.fill(qRgb(90, 90, 90));
    ASSERT_TRUE(grey.save(path, "BMP"));
    const ProductionBackground found = LoadProductionBackground(path);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.image.size(), QSize(64, 40));
    EXPECT_EQ(found.image.pixel(10, 10), qRgb(90, 90, 90));

    // A file that is no picture is treated as missing.
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(LoadProductionBackground(path).found);
}

}  // namespace
}  // namespace zimu
