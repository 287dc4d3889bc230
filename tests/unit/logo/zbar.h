#pragma once

#include <QString>

#include <optional>

namespace zimu::test {

// What zbarimg (an independent QR decoder) reads from a picture file: the payload
// of the one symbol it finds, as UTF-8 text; nothing when it finds none.
std::optional<QString> DecodeWithZbar(const QString& pictureFile);

}  // namespace zimu::test
