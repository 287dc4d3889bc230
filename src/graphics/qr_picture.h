#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

#include "fields/field_check.h"

namespace zimu {

// The UTF-8 encoding of a text, exactly as long as the encoding; empty for an empty text.
QByteArray Utf8Bytes(const QString& text);

// QR symbols are made by libqrencode: the bytes in 8-bit mode, error correction
// level M, the smallest version that holds them.
inline constexpr int kQrQuietModules = 2;  // white modules at least around the symbol
// The largest "图片高度" the field takes (v x v below 96,257).
inline constexpr int kQrMaxPictureHeight = 310;

// The columns the device receives for a QR picture "图片高度" side high: the logo
// download sends rows of a multiple of 16 dots, so side rounded up to that.
int QrPictureWidth(int side);

// A QR symbol drawn for "图片高度" side: a white picture side rows high and exactly
// as wide as the device receives it (QrPictureWidth), so that nothing stretches it
// on the way and every module stays whole. Modules are whole pixels, as large as the
// height holds with the quiet zone, dark modules black, the symbol centred. Or, when
// the symbol cannot be drawn there, the message that says why (title "错误", error icon).
struct RenderedQrCode {
    QImage image;        // QrPictureWidth(side) x side, only when there is no refusal
    int modules = 0;     // modules per side of the symbol (0: no symbol)
    int moduleSize = 0;  // pixels per module
    QPoint origin;       // the symbol's top left corner in the picture
    std::optional<Refusal> refusal;
};
RenderedQrCode RenderQrCode(const QByteArray& bytes, int side);

// The smallest "图片高度" that holds the symbol of bytes (modules + quiet zone on
// both sides, one pixel a module), or nothing when no symbol holds them.
std::optional<int> SmallestQrSide(const QByteArray& bytes);

// `MakeQrPicture`: the symbol of Utf8Bytes(text) for "图片高度" side (RenderQrCode),
// saved as a Windows bitmap to path, replaced atomically. A refusal (text too long
// for any symbol, a height too small for it, or the file cannot be written) leaves
// the old file.
std::optional<Refusal> MakeQrPicture(const QString& text, int side, const QString& path);

// The file name of the QR picture in the program folder.
inline constexpr char16_t kQrPictureFile[] = u"EWM.bmp";

}  // namespace zimu
