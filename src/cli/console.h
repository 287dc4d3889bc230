#pragma once

#include <QString>

namespace zimu::cli {

// Terminal output in UTF-8, one line each (CR LF of the program's texts becomes a
// plain line end). Results go to stdout, everything else to stderr.
void PrintOut(const QString& text);
void PrintErr(const QString& text);

// Text a device sent, made safe for a terminal: every C0 control character but the
// CR LF of a line break, and DEL, as "\x1b" (two lower-case hex digits), so a reply
// holding ESC [ 2 J or BEL shows those bytes instead of clearing or ringing.
QString EscapeControlCharacters(const QString& text);

}  // namespace zimu::cli
