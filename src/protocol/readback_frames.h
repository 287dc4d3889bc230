#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zimu {

// Read-backs addressed to one device: the scrolling caption with its parameter
// block (0x84 FE) and the static caption (0x90 55 09). Pure, no I/O; parsers take
// what arrived and never read past it.

QByteArray CaptionInfoRequestFrame(std::uint8_t address);    // 5A 5B A 84 FE
QByteArray StaticCaptionRequestFrame(std::uint8_t address);  // 5A 5B A 90 55 09

// The 84 FE answer: a 3-byte head, then L caption bytes and the 39-byte block.
inline constexpr int kCaptionInfoHeadBytes = 3;
inline constexpr int kParamBlockBytes = 39;
struct CaptionInfoHead {
    int captionLength = 0;  // L, high byte first
    int fontSize = 0;       // 0 large, 1 small
};
// Missing head bytes count as 0.
CaptionInfoHead ParseCaptionInfoHead(const QByteArray& head);

// The 90 55 09 answer: a 4-byte header, then a text caption's L bytes.
inline constexpr int kStaticHeaderBytes = 4;
struct StaticCaptionHeader {
    bool text = false;       // kind 0x01: a caption in the built-in font; else a picture
    int dotsOrWidth = 0;     // text: 0x20 = 32 x 32 dots, else 48 x 48; picture: bytes per row
    int lengthOrHeight = 0;  // text: L; picture: dot lines; 0 = nothing static
};
// Missing header bytes count as 0.
StaticCaptionHeader ParseStaticCaptionHeader(const QByteArray& header);

// Two-byte character codes, high byte first, in code page 936; a code below 256 is a
// single-byte character. Whole pairs only: a lone last byte is not shown.
QString DecodeCaptionPairs(const QByteArray& bytes);
// A static caption's text: each FF a line break (CR LF), each other pair a character.
// A lone last byte is not shown.
QString DecodeStaticCaptionText(const QByteArray& bytes);

}  // namespace zimu
