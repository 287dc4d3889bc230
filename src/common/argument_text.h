#pragma once

#include <QString>

#include <optional>

namespace zimu {

// A command-line word as text, or nothing when its bytes do not survive the way
// every path takes through Qt (QFile::decodeName, then QFile::encodeName): a path
// with bytes that are not valid in the locale's encoding (UTF-8) would be opened
// under another name, so it is refused rather than used.
std::optional<QString> ArgumentAsText(const char* word);

// The first word of argv[1 ... argc-1] that cannot be read as text, shown with its
// bad bytes as "\xff"; nothing when every word can.
std::optional<QString> FirstUnreadableArgument(int argc, const char* const* argv);

// "the argument \"...\" could not be read as text (its bytes are not valid UTF-8);
// give paths and words as UTF-8"
QString UnreadableArgumentMessage(const QString& shown);

}  // namespace zimu
