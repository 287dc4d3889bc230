#pragma once

#include <QByteArray>
#include <QString>

namespace zimu {

// Text in code page 936 (GBK), the encoding of every settings file and of the
// device's built-in fonts. Converted through iconv's CP936.

// A character code page 936 cannot hold becomes '?' (one byte per such character),
// so lengths stay predictable and nothing is dropped silently.
QByteArray EncodeGbk(const QString& text);

// Bytes that are not valid GBK become U+FFFD, one per undecodable byte.
QString DecodeGbk(const QByteArray& bytes);

// A file's text that should be GBK but may have been saved as UTF-8 by another
// editor: UTF-8 when it starts with a UTF-8 BOM (dropped) or is not valid GBK but
// valid UTF-8; GBK otherwise (as decodeGbk).
QString DecodeGbkOrUtf8(const QByteArray& bytes);

// A text file written by a script or an editor of today: UTF-8 (a BOM dropped)
// when the bytes are valid UTF-8, GBK otherwise (as decodeGbk).
QString DecodeUtf8OrGbk(const QByteArray& bytes);

// True when every character of text survives a round trip through code page 936.
bool IsGbkEncodable(const QString& text);

}  // namespace zimu
