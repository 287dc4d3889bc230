#pragma once

#include <QString>

namespace zimu::cli {

// Terminal output in UTF-8, one line each (CR LF of the program's texts becomes a
// plain line end). Results go to stdout, everything else to stderr.
void PrintOut(const QString& text);
void PrintErr(const QString& text);

}  // namespace zimu::cli
