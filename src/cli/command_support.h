#pragma once

#include <QString>

namespace zimu::cli {

class Session;
struct Command;

// Prints "zimu-cli: message" and the command's usage on stderr; returns 2.
int badUsage(const Command& command, const QString& message);

}  // namespace zimu::cli
