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

// A QR symbol drawn into a white square of side x side pixels: whole-pixel modules
// as large as fit with the quiet zone, dark modules black, centred. Or, when the
// symbol cannot be drawn there, the message that says why (title "错误", error icon).
struct QrSquare {
    QImage image;        // side x side, only when there is no refusal
    int modules = 0;     // modules per side of the symbol (0: no symbol)
    int moduleSize = 0;  // pixels per module
    std::optional<Refusal> refusal;
};
QrSquare RenderQrSquare(const QByteArray& bytes, int side);

// The smallest square side that holds the symbol of bytes (modules + quiet zone on
// both sides), or nothing when no symbol holds them.
std::optional<int> SmallestQrSide(const QByteArray& bytes);

// `MakeQrPicture`: the symbol of Utf8Bytes(text) in a square of side pixels, saved
// as a Windows bitmap to path, replaced atomically. A refusal (text too long for
// any symbol or for this side, or the file cannot be written) leaves the old file.
std::optional<Refusal> MakeQrPicture(const QString& text, int side, const QString& path);

// The file name of the QR picture in the program folder.
inline constexpr char16_t kQrPictureFile[] = u"EWM.bmp";

}  // namespace zimu
