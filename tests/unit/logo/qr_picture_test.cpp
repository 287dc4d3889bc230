// The QR symbol (libqrencode) in its square and in "EWM.bmp", read back by zbar; the
// logo and QR pictures as fitted and packed; the texts a square cannot hold.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graphics/font_families.h"
#include "graphics/logo_download.h"
#include "graphics/qr_picture.h"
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
    EXPECT_EQ(RenderQrSquare(QByteArray(), 96).modules, 21);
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
    const QrSquare square = RenderQrSquare(Utf8Bytes(kWebAddress), 96);
    ASSERT_FALSE(square.refusal);
    ASSERT_GT(square.modules, 0);
    EXPECT_EQ(square.moduleSize, 96 / (square.modules + 4));
    const int margin = (96 - square.modules * square.moduleSize) / 2;
    EXPECT_GE(margin, 2 * square.moduleSize);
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
    EXPECT_FALSE(RenderQrSquare(Utf8Bytes(longText), *smallest).refusal);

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
    const QImage square = RenderQrSquare(Utf8Bytes(kWebAddress), 96).image;
    int differing = 0;
    for (int y = 0; y < 112; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool expected = y >= 8 && y < 104 && square.pixel(x, y - 8) == qRgb(0, 0, 0);
            differing += prepared.dots.dotAt(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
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
