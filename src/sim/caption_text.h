#pragma once

#include <QByteArray>
#include <QString>

namespace zimu::sim {

// Caption bytes as a device holds them: two-byte GBK codes, lead byte first,
// single bytes below 0x80, and in static captions the byte FF for a line break.

// The text the bytes stand for: FF becomes "\n", the rest is decoded from GBK
// (full-width forms stay full-width, undecodable bytes become U+FFFD).
QString CaptionText(const QByteArray& bytes);

// The text in quotes, cut after 40 characters, for log notes.
QString CaptionExcerpt(const QByteArray& bytes);

// Lines and the longest line, counted in characters (one per code, one or two bytes).
struct CaptionLayout {
    int lines = 1;
    int longestLine = 0;
};
CaptionLayout CaptionLayoutOf(const QByteArray& bytes);

}  // namespace zimu::sim
