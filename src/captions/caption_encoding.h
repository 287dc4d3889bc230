#pragma once

#include <QByteArray>
#include <QString>

namespace zimu {

// Caption text as the device's built-in fonts take it: GB2312 codes from code
// page 936, every ASCII character in its full-width form. The bytes are always
// whole characters: one byte only for a lone CR or LF.
//
// Characters without a code of their own: a tab is a full-width space (A1 A1);
// the other control characters 0x00-0x10 are dropped; a one-byte code above 0x7F
// (the euro sign, 0x80) and anything code page 936 cannot hold become the
// full-width question mark "？" (A3 BF).

// Trailing ASCII blanks, CRs and LFs are dropped (unless that is all there is);
// a blank is A1 A1, a CR or LF A1, an ASCII character A3 (code + 0x80).
QByteArray EncodeScrollText(const QString& text);

// The same, with every line break CR LF, and every "ㄅ" typed, sent as the line end FF.
QByteArray EncodeStaticText(const QString& laidOutText);

// The longest scrolling caption, in characters of two bytes.
inline constexpr int kMaxScrollCharacters = 2000;
// True when the encoded text holds at most 2000 two-byte characters (a last odd byte
// does not count).
bool CheckScrollLength(const QString& text);

// The longest saved caption text the window loads, in characters: far above any
// caption that can be sent (2000 characters, each line break two of them, up to 4000),
// low enough that the editor lays it out at once.
inline constexpr qsizetype kMaxLoadedCaptionCharacters = 10000;

// A caption's line breaks as the device and the saved files take them: every CR LF,
// lone LF (an editor's) and lone CR becomes CR LF.
QString CaptionWithCrLf(QString text);

// A caption as the window's editor gives it, the one form both the window and
// zimu-cli send: a no-break space (U+00A0) is a space, a line or paragraph separator
// (U+2028, U+2029) a line break, and every line break CR LF.
QString NormaliseCaptionText(QString text);

}  // namespace zimu
