#pragma once

#include <QString>

namespace zimu::cli {

class Session;
struct Command;

// Prints "zimu-cli: message" and the command's usage on stderr; returns 2.
int badUsage(const Command& command, const QString& message);

// The status of an operation that did not happen: 2 when the operator's question
// was answered No (no --yes), 1 otherwise (device or line failure, shown already).
int notDoneStatus(const Session& session);

}  // namespace zimu::cli
