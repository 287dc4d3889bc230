// The QR symbol (libqrencode) in its picture and in "EWM.bmp", read back by zbar; the
// dots that go on the wire read back by zbar for every kind of "图片高度"; the logo
// and QR pictures as fitted and packed; the texts and heights that hold no symbol.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/font_families.h"
#include "graphics/ink_threshold.h"
#include "graphics/logo_download.h"
#include "graphics/pack_dots.h"
#include "graphics/qr_picture.h"
#include "graphics/qr_title_lines.h"
#include "protocol/logo_frames.h"
#include "zbar.h"

namespace zimu {
namespace {

const QString kWebAddress = QStringLiteral("https://example.com/guide?id=42&lang=zh-CN#top");
const QString kChineseText = QStringLiteral("扫描二维码，查看服务指南：北京市海淀区中关村大街1号");

class QrPicture : public ::testing::Test {
  protected:
    QString ewm() const { return dir_.filePath(QStringLiteral("EWM.bmp")); }

    LogoDownload qrDownload(const QString& text, const QString& title) const {
        LogoDownload download;
        download.button = LogoButton::QrCode;
        download.sendMode = kSendModeQrLogo;
        download.qrText = text;
        download.titleText = title;
        download.titleLines = 1;
        download.fontFamily = SystemFontFamilies().value(0);
        download.qrPicturePath = ewm();
        return download;
    }

    QString writePicture(int width, int height) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 0; y < height; y += 4) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        const QString path = dir_.filePath(QStringLiteral("logo-%1x%2.png").arg(width).arg(height));
        image.save(path);
        return path;
    }

    QTemporaryDir dir_;
};

TEST(Utf8Bytes, EncodingAndEmptyText) {
    EXPECT_EQ(Utf8Bytes(QStringLiteral("A二")), QByteArray("A\xE4\xBA\x8C"));
    EXPECT_TRUE(Utf8Bytes(QString()).isEmpty());
    // The symbol of no bytes is the smallest one.
    EXPECT_EQ(RenderQrCode(QByteArray(), 96).modules, 21);
}

TEST_F(QrPicture, ZbarReadsTheSavedBitmapBackExactly) {
    for (const QString& text : {kWebAddress, kChineseText}) {
        ASSERT_FALSE(MakeQrPicture(text, 96, ewm()));
        const QImage saved(ewm(), "BMP");
        ASSERT_EQ(saved.size(), QSize(96, 96));
        EXPECT_EQ(test::DecodeWithZbar(ewm()), text);
    }
}

TEST_F(QrPicture, WholeModulesCentredWithAQuietZone) {
    const RenderedQrCode square = RenderQrCode(Utf8Bytes(kWebAddress), 96);
    ASSERT_FALSE(square.refusal);
    ASSERT_GT(square.modules, 0);
    EXPECT_EQ(square.image.size(), QSize(96, 96));
    EXPECT_EQ(square.moduleSize, 96 / (square.modules + 4));
    const int margin = (96 - square.modules * square.moduleSize) / 2;
    EXPECT_GE(margin, 2 * square.moduleSize);
    EXPECT_EQ(square.origin, QPoint(margin, margin));
    // The finder pattern's corner sits at the margin, one module of dark.
    EXPECT_EQ(square.image.pixel(margin, margin), qRgb(0, 0, 0));
    EXPECT_EQ(square.image.pixel(margin - 1, margin - 1), qRgb(255, 255, 255));
}

TEST_F(QrPicture, TextTooLongIsRefusedAndTheOldBitmapKept) {
    ASSERT_FALSE(MakeQrPicture(kWebAddress, 96, ewm()));
    QFile before(ewm());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();

    const QString longText = QString(1000, QLatin1Char('x'));
    const std::optional<int> smallest = SmallestQrSide(Utf8Bytes(longText));
    ASSERT_TRUE(smallest);
    ASSERT_GT(*smallest, 96);
    const std::optional<Refusal> tooLong = MakeQrPicture(longText, 96, ewm());
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(
        tooLong->text,
        QStringLiteral("二维码的文字信息或链接网址太长，图片高度为96时画不下，图片高度至少应为") +
            QString::number(*smallest));
    EXPECT_EQ(tooLong->title, QStringLiteral("错误"));
    // That height does hold it.
    EXPECT_FALSE(RenderQrCode(Utf8Bytes(longText), *smallest).refusal);

    const std::optional<Refusal> beyondAny =
        MakeQrPicture(QString(3000, QLatin1Char('y')), 310, ewm());
    ASSERT_TRUE(beyondAny);
    EXPECT_EQ(beyondAny->text,
              QStringLiteral("二维码的文字信息或链接网址太长，超过了二维码能容纳的最大长度"));

    QFile after(ewm());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

TEST_F(QrPicture, QrCodeWithTitleGivesTheDocumentedHeader) {
    DrawingSurface surface;
    const PreparedLogo prepared =
        PrepareLogo(surface, qrDownload(kWebAddress, QStringLiteral("扫描服务指南")), QString());
    ASSERT_FALSE(prepared.refusal);
    EXPECT_EQ(prepared.dots.columns, 96);
    EXPECT_EQ(prepared.dots.rows, 128);
    EXPECT_EQ(prepared.dots.data.size(), 1536);
    LogoHeaderFields fields;
    fields.placement = {720, 470};
    const QByteArray header = LogoHeader(prepared.dots, fields, ResolvedTarget{});
    EXPECT_EQ(header, QByteArray::fromHex("5A5BFF890C008002D001D6870000000000000000141A"));
    // The title is drawn in the band above the picture.
    bool titleInk = false;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 96; ++x) {
            titleInk = titleInk || prepared.dots.dotAt(x, y);
        }
    }
    EXPECT_TRUE(titleInk);
}

TEST_F(QrPicture, WithoutTitleTheSymbolStartsAtLine8) {
    DrawingSurface surface;
    const PreparedLogo prepared =
        PrepareLogo(surface, qrDownload(kWebAddress, QString()), QString());
    ASSERT_FALSE(prepared.refusal);
    EXPECT_EQ(prepared.dots.columns, 96);
    ASSERT_EQ(prepared.dots.rows, 112);
    const QImage square = RenderQrCode(Utf8Bytes(kWebAddress), 96).image;
    int differing = 0;
    for (int y = 0; y < 112; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool expected = y >= 8 && y < 104 && square.pixel(x, y - 8) == qRgb(0, 0, 0);
            differing += prepared.dots.dotAt(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A text of exactly length bytes (ASCII), different at every position.
QString TextOfLength(int length) {
    const QString head = QStringLiteral("https://example.com/q?");
    QString text = head.left(length);
    for (int i = static_cast<int>(text.size()); i < length; ++i) {
        text += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[(i * 7) % 36]);
    }
    return text;
}

// The dots as they go on the wire, scale x scale pixels a dot, ink black.
QString SaveDots(const DotMatrix& dots, const QString& path, int scale = 1) {
    QImage image(dots.columns, dots.rows, QImage::Format_RGB32);
    for (int y = 0; y < dots.rows; ++y) {
        for (int x = 0; x < dots.columns; ++x) {
            image.setPixel(x, y, dots.dotAt(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    EXPECT_TRUE(image.scaled(image.size() * scale).save(path, "PNG"));
    return path;
}

// Each "图片高度" with the longest text it takes (level M: one pixel a module, two
// modules of quiet zone), the columns the device receives, and what one byte more gives.
struct HeightCase {
    int height;
    int longest;  // bytes
    int columns;  // the height rounded up to 16
    int oneMore;  // the smallest height for longest + 1 bytes; 0: no symbol holds them
    // Dots as pixels for zbar. zbar reads symbols of one-pixel modules only at some
    // pixel phases when they are small (version 1 at 25 rows, not one row lower);
    // doubling every dot keeps whole modules whole and a split module split.
    int zbarScale = 1;
};
const HeightCase kHeights[] = {
    {25, 14, 32, 29, 2},  {96, 560, 96, 97},     {97, 624, 112, 101}, {100, 624, 112, 101},
    {112, 779, 112, 113}, {130, 1125, 144, 133}, {200, 2331, 208, 0}, {208, 2331, 208, 0},
    {250, 2331, 256, 0},  {300, 2331, 304, 0},   {304, 2331, 304, 0}, {310, 2331, 320, 0},
};

// The fault of a height that is not a multiple of 16: a square stretched to the width
// the device receives doubles columns and splits one-dot modules. Whatever is taken
// must decode from the dots on the wire, with the title band above it.
TEST_F(QrPicture, TheDotsOnTheWireDecodeForEveryHeightUpToTheLongestText) {
    for (const HeightCase& c : kHeights) {
        for (const int length : {1, 20, c.longest / 2, c.longest}) {
            if (length > c.longest) {
                continue;
            }
            SCOPED_TRACE(
                QStringLiteral("height %1, %2 bytes").arg(c.height).arg(length).toStdString());
            const QString text = TextOfLength(length);
            LogoDownload download = qrDownload(text, QStringLiteral("扫描服务指南"));
            download.values.pictureHeight = c.height;
            DrawingSurface surface;
            const PreparedLogo prepared = PrepareLogo(surface, download, QString());
            ASSERT_FALSE(prepared.refusal) << prepared.refusal->text.toStdString();
            EXPECT_EQ(prepared.dots.columns, c.columns);
            EXPECT_EQ(prepared.dots.rows, c.height + 32);
            // "EWM.bmp" is what the device gets below the title: nothing was stretched.
            const QImage saved(ewm(), "BMP");
            ASSERT_EQ(saved.size(), QSize(c.columns, c.height));
            int differing = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.columns; ++x) {
                    const bool ink = saved.pixel(x, y) == qRgb(0, 0, 0);
                    differing += prepared.dots.dotAt(x, y + 24) != ink ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(test::DecodeWithZbar(SaveDots(
                          prepared.dots, dir_.filePath(QStringLiteral("wire.png")), c.zbarScale)),
                      text);
        }
    }
}

// What the check above catches: the square of 97 rows stretched to the 112 columns
// the device receives doubles 15 columns, and zbar reads nothing, at any scale.
TEST_F(QrPicture, ASquareStretchedToTheDeviceWidthDoesNotDecode) {
    const QString text = TextOfLength(624);
    const RenderedQrCode drawn = RenderQrCode(Utf8Bytes(text), 97);
    ASSERT_FALSE(drawn.refusal);
    ASSERT_EQ(drawn.moduleSize, 1);
    DrawingSurface surface;
    ASSERT_TRUE(surface.reset(97, 97));
    // The symbol with its quiet zone in a square, as it was drawn before.
    surface.image() = drawn.image.copy((112 - 97) / 2, 0, 97, 97);
    const DotMatrix stretched = PackDots(surface, QrInkThreshold(650), WidthRounding::To16);
    ASSERT_EQ(stretched.columns, 112);
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(test::DecodeWithZbar(
                      SaveDots(stretched, dir_.filePath(QStringLiteral("stretched.png")), scale)),
                  std::nullopt);
    }
    // Unstretched, the same symbol reads back.
    DrawingSurface whole;
    ASSERT_TRUE(whole.reset(112, 97));
    whole.image() = drawn.image;
    EXPECT_EQ(
        test::DecodeWithZbar(SaveDots(PackDots(whole, QrInkThreshold(650), WidthRounding::To16),
                                      dir_.filePath(QStringLiteral("whole.png")))),
        text);
}

TEST_F(QrPicture, OneByteBeyondTheLongestNamesTheHeightsThatHoldIt) {
    for (const HeightCase& c : kHeights) {
        SCOPED_TRACE(c.height);
        const std::optional<Refusal> refusal =
            MakeQrPicture(TextOfLength(c.longest + 1), c.height, ewm());
        ASSERT_TRUE(refusal);
        EXPECT_EQ(
            refusal->text,
            c.oneMore == 0
                ? QStringLiteral("二维码的文字信息或链接网址太长，超过了二维码能容纳的最大长度")
                : QStringLiteral("二维码的文字信息或链接网址太长，图片高度为%1时画不下，"
                                 "图片高度至少应为%2")
                      .arg(c.height)
                      .arg(c.oneMore));
        if (c.oneMore != 0) {
            EXPECT_FALSE(MakeQrPicture(TextOfLength(c.longest + 1), c.oneMore, ewm()));
        }
    }
}

// Below 25 dots no symbol fits whatever the text: the height is the fault, and the
// message names the heights that hold this text.
TEST_F(QrPicture, AHeightTooSmallForAnySymbolIsNamedAsTheFault) {
    const struct {
        int height;
        int length;
        const char16_t* message;
    } cases[] = {
        {24, 1, u"图片高度为24时太小，画不下任何二维码，图片高度应为25～310"},
        {1, 0, u"图片高度为1时太小，画不下任何二维码，图片高度应为25～310"},
        {10, 100, u"图片高度为10时太小，画不下任何二维码，图片高度应为45～310"},
        {24, 3000, u"二维码的文字信息或链接网址太长，超过了二维码能容纳的最大长度"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const std::optional<Refusal> refusal =
            MakeQrPicture(TextOfLength(c.length), c.height, ewm());
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromUtf16(c.message));
        EXPECT_EQ(refusal->title, QStringLiteral("错误"));
    }
    EXPECT_FALSE(QFile::exists(ewm()));
}

TEST_F(QrPicture, AHeightOffTheGridOf16GetsWholeModulesAcrossTheWidthTheDeviceReceives) {
    const struct {
        int side;
        int width;
    } cases[] = {{96, 96}, {97, 112}, {130, 144}, {250, 256}, {310, 320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(QrPictureWidth(c.side), c.width);
        const RenderedQrCode picture = RenderQrCode(Utf8Bytes(kWebAddress), c.side);
        ASSERT_FALSE(picture.refusal);
        EXPECT_EQ(picture.image.size(), QSize(c.width, c.side));
        EXPECT_EQ(picture.moduleSize, c.side / (picture.modules + 4));
        const int drawn = picture.modules * picture.moduleSize;
        EXPECT_EQ(picture.origin, QPoint((c.width - drawn) / 2, (c.side - drawn) / 2));
        // Every module is moduleSize x moduleSize pixels of one colour.
        int mixed = 0;
        for (int my = 0; my < picture.modules; ++my) {
            for (int mx = 0; mx < picture.modules; ++mx) {
                const QPoint corner = picture.origin + QPoint(mx, my) * picture.moduleSize;
                const QRgb first = picture.image.pixel(corner);
                for (int dy = 0; dy < picture.moduleSize; ++dy) {
                    for (int dx = 0; dx < picture.moduleSize; ++dx) {
                        mixed += picture.image.pixel(corner + QPoint(dx, dy)) != first ? 1 : 0;
                    }
                }
            }
        }
        EXPECT_EQ(mixed, 0);
    }
}

// The title box wraps: a title without a line break can take two lines or more, and
// the band above the QR code follows the lines shown (CR LF counted as the box does).
TEST(QrTitleLines, LinesOfTheTitleBoxWordWrapIncluded) {
    const struct {
        QString title;
        int lines;
    } cases[] = {
        {QStringLiteral("扫描服务指南"), 1},
        {QStringLiteral("第一行\r\n第二行"), 2},
        {QStringLiteral("第一行\r\n\r\n第三行"), 3},
        // 27 ideographs of 12 dots: wider than the box's 210 dots of text.
        {QStringLiteral("扫描二维码查看本台今日节目单与服务指南以及更多精彩内容"), 2},
        {QString(40, QChar(0x6587)) + QStringLiteral("\r\n") + QString(3, QChar(0x6587)), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(QrTitleLines(c.title), c.lines);
    }
    // A word wider than the box breaks anywhere (how often depends on the Latin face).
    EXPECT_GE(QrTitleLines(QString(300, QLatin1Char('w'))), 3);
    // A wrapped title gets the band of two lines (50 rows), as the window draws it.
    DrawingSurface surface;
    QTemporaryDir dir;
    LogoDownload download;
    download.qrText = kWebAddress;
    download.titleText = cases[3].title;
    download.titleLines = QrTitleLines(download.titleText);
    download.fontFamily = SystemFontFamilies().value(0);
    download.qrPicturePath = dir.filePath(QStringLiteral("EWM.bmp"));
    const PreparedLogo prepared = PrepareLogo(surface, download, QString());
    ASSERT_FALSE(prepared.refusal);
    EXPECT_EQ(prepared.dots.rows, 96 + 50);
}

TEST_F(QrPicture, LogoIsFittedToTheHeightAndRefusedBeyondTheWidth) {
    LogoDownload logo;
    logo.button = LogoButton::Logo;
    logo.values.pictureHeight = 96;
    DrawingSurface surface;
    const PreparedLogo fitted = PrepareLogo(surface, logo, writePicture(1000, 300));
    ASSERT_FALSE(fitted.refusal);
    EXPECT_EQ(fitted.dots.columns, 320);
    EXPECT_EQ(fitted.dots.rows, 96);
    LogoHeaderFields fields;
    fields.look = LookByte(logo.values.backgroundIndex, logo.values.brightnessIndex);
    const QByteArray header = LogoHeader(fitted.dots, fields, ResolvedTarget{});
    EXPECT_EQ(static_cast<std::uint8_t>(header.at(4)), 0x28);
    EXPECT_EQ(static_cast<std::uint8_t>(header.at(11)), 0x87);

    logo.values.pictureHeight = 300;
    const PreparedLogo wide = PrepareLogo(surface, logo, writePicture(900, 200));
    ASSERT_TRUE(wide.refusal);
    EXPECT_TRUE(wide.refusedByLimits);
    EXPECT_EQ(wide.refusal->text, QStringLiteral("图片的宽度不能大于896像素"));
    EXPECT_EQ(surface.pixelWidth(), 900);  // kept its size, then refused
}

}  // namespace
}  // namespace zimu
