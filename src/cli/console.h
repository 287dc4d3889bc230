#pragma once

#include <QString>

namespace zimu::cli {

// Terminal output in UTF-8, one line each (CR LF of the program's texts becomes a
// plain line end). Results go to stdout, everything else to stderr.
void printOut(const QString& text);
void printErr(const QString& text);

}  // namespace zimu::cli
