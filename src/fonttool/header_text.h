#pragma once

#include <QByteArray>
#include <QString>

namespace zimu {

// The C source text of the font library for the device's firmware: the array head
// "uc8 Zk16_9100K[]={", every byte as "0x" + two uppercase hex digits + "," (no
// blanks, 24 to a line, the last keeps its comma), then "};". Lines end in CR LF.

// As "生成字库" writes it: glyph by glyph, each glyph starting a line, with
// "//" + the character + "[" + the code + "]" after the glyph's 48th byte.
QString GlyphHeaderText(const QByteArray& image, const QString& characterText);

// As "生成H文件" writes it: all bytes of the image 24 to a line, no comments.
QString PlainHeaderText(const QByteArray& image);

// The file's bytes: the text in code page 936 (GBK), the comments carry characters.
QByteArray HeaderFileBytes(const QString& text);

}  // namespace zimu
